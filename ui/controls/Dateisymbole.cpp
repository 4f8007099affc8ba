#include "ui/controls/Dateisymbole.h"

#include <QFileInfo>

namespace fw::ui {

QIcon Dateisymbole::icon(const QFileInfo& info) const {
    if (info.isRoot()) {
        return icon(Drive);
    }
    return icon(info.isDir() ? Folder : File);
}

QString Dateisymbole::type(const QFileInfo& info) const {
    if (info.isDir()) {
        return QStringLiteral("Ordner");
    }
    const QString endung = info.suffix();
    return endung.isEmpty() ? QStringLiteral("Datei") : endung.toUpper() + QStringLiteral("-Datei");
}

Dateisymbole* Dateisymbole::Gemeinsam() {
    // Never destroyed: a dialog's folder reader may still ask it while the program ends.
    static auto* const gemeinsam = new Dateisymbole;
    return gemeinsam;
}

}  // namespace fw::ui
