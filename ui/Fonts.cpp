#include "ui/Fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace fw::ui {

namespace {

// The sans-serif families the layout was checked with, the first installed taken: the Debian
// package depends on the first, the second comes with the stand-in for Arial.
const char* const kSerifenlose[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "Arimo",
                                    "FreeSans"};

}  // namespace

void ErsatzschriftenEinrichten() {
    QFont::insertSubstitutions(
        QStringLiteral("Arial"),
        QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        QStringList{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans")});
}

QString SerifenloseWaehlen(const QStringList& installiert) {
    for (const char* name : kSerifenlose) {
        const QString familie = QString::fromLatin1(name);
        if (installiert.contains(familie, Qt::CaseInsensitive)) {
            return familie;
        }
    }
    return {};
}

void AnwendungsschriftEinrichten() {
    const QString familie = SerifenloseWaehlen(QFontDatabase::families());
    if (familie.isEmpty()) {
        return;
    }
    QFont schrift = QApplication::font();
    schrift.setFamilies({familie});
    QApplication::setFont(schrift);
    // Where neither Arial nor its stand-ins are installed, the designed fonts fall back to it too
    // rather than to the system's default.
    ErsatzschriftenEinrichten();
    QFont::insertSubstitution(QStringLiteral("Arial"), familie);
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), familie);
}

QFont Steuerelementschrift() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

QFont Formularschrift() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

}  // namespace fw::ui
