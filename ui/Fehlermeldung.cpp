#include "ui/Fehlermeldung.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <utility>

namespace fw::ui {

QString Schreibfehlertext(const fw::Schreibergebnis& ergebnis, const QString& was) {
    QString grund;
    switch (ergebnis.Art) {
        case fw::Fehlerart::ZuGrossFuerKicad:
            grund = QStringLiteral(
                "Die Spule reicht weiter als die 1518 mm um ihre Mitte, die KiCad darstellen "
                "kann.");
            break;
        case fw::Fehlerart::OhneFrequenzgang:
            grund = QString::fromStdString(ergebnis.Grund) + QLatin1Char('.');
            break;
        case fw::Fehlerart::RechnungFehlgeschlagen:
            grund = QStringLiteral("Die Rechnung ist fehlgeschlagen.");
            break;
        case fw::Fehlerart::System:
            grund = QString::fromLocal8Bit(ergebnis.Grund);
            break;
    }
    return QStringLiteral("%1 konnte nicht nach „%2“ geschrieben werden:\n%3")
        .arg(was, QFile::decodeName(ergebnis.Datei.c_str()), grund);
}

void FehlerZeigen(QWidget* parent, const QString& text) {
    if (parent == nullptr) {
        parent = QApplication::activeWindow();
    }
    QMessageBox::critical(parent, QString::fromLatin1(kProgrammtitel), text);
}

void AusnahmeZeigen(const std::exception* ausnahme) {
    const QString text = ausnahme != nullptr
                             ? QString::fromLocal8Bit(ausnahme->what())
                             : QStringLiteral("Ein unbekannter Fehler ist aufgetreten.");
    FehlerZeigen(nullptr, text);
}

void AusnahmeZeigen(std::exception_ptr ausnahme) {
    try {
        std::rethrow_exception(std::move(ausnahme));
    } catch (const std::exception& bekannt) {
        AusnahmeZeigen(&bekannt);
    } catch (...) {
        AusnahmeZeigen(nullptr);
    }
}

}  // namespace fw::ui
