#include "ui/controls/SaveDialog.h"

#include <QDialog>
#include <QFileDialog>

namespace fw::ui {

namespace {

bool modal(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

SaveDialog::SaveDialog(QWidget* parent) : QObject(parent), window_(parent), runner_(modal) {}

bool SaveDialog::Execute() {
    QFileDialog dialog(window_, Title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An existing file is replaced without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(Filter);
    if (!Filter.isEmpty()) {
        dialog.selectNameFilter(Filter.first());
    }
    dialog.setDefaultSuffix(DefaultExt);
    // A bare name is proposed in the current folder, a full path in its own folder.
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
