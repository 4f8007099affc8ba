#include "ui/controls/OpenDialog.h"

#include <QDialog>
#include <QFileDialog>

namespace fw::ui {

OpenDialog::OpenDialog(QWidget* parent)
    : QObject(parent), window_(parent), runner_([](QFileDialog& dialog) {
          return dialog.exec() == QDialog::Accepted;
      }) {}

bool OpenDialog::Execute() {
    QFileDialog dialog(window_, Title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(Filter);
    if (!Filter.isEmpty()) {
        dialog.selectNameFilter(Filter.first());
    }
    dialog.selectFile(FileName);
    if (!runner_(dialog)) {
        return false;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return false;
    }
    FileName = chosen.first();
    return true;
}

}  // namespace fw::ui
