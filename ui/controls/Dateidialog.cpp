#include "ui/controls/Dateidialog.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <memory>

#include "ui/controls/Dateisymbole.h"
#include "ui/controls/Ordnervorschlag.h"

namespace fw::ui {

bool ModalZeigen(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

void DialogAbsichern(QFileDialog& dialog, const QString& startordner) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(Dateisymbole::Gemeinsam());
    auto* modell = dialog.findChild<QFileSystemModel*>();
    if (modell == nullptr) {
        return;
    }
    // Queued: the dialog is still inside its own change of folder when the model reports it. The
    // model lists a folder in its own thread and the views draw it later, so going back before
    // the next event leaves nothing of it on the screen or read in the window's thread.
    auto letzter = std::make_shared<QString>(startordner);
    QObject::connect(
        modell, &QFileSystemModel::rootPathChanged, &dialog,
        [&dialog, letzter](const QString& ordner) {
            if (GesperrterOrdner(ordner)) {
                dialog.setDirectory(*letzter);
            } else {
                *letzter = ordner;
            }
        },
        Qt::QueuedConnection);
}

void FilterSetzen(QFileDialog& dialog, const QStringList& filter) {
    dialog.setNameFilters(filter);
    if (!filter.isEmpty()) {
        dialog.selectNameFilter(filter.first());
    }
}

bool DateiWaehlen(QFileDialog& dialog, const Dialoglauf& lauf, QString& dateiname) {
    if (!lauf(dialog)) {
        return false;
    }
    const QStringList gewaehlt = dialog.selectedFiles();
    if (gewaehlt.isEmpty()) {
        return false;
    }
    dateiname = gewaehlt.first();
    return true;
}

}  // namespace fw::ui
