#include "ui/controls/Dateidialog.h"

#include <QDialog>
#include <QFileDialog>

namespace fw::ui {

bool ModalZeigen(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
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
