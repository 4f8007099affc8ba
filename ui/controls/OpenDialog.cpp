#include "ui/controls/OpenDialog.h"

#include <QFileDialog>

#include "ui/controls/Dateidialog.h"

namespace fw::ui {

OpenDialog::OpenDialog(QWidget* parent) : QObject(parent), window_(parent), runner_(ModalZeigen) {}

bool OpenDialog::Execute() {
    QFileDialog dialog(window_, Title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    FilterSetzen(dialog, Filter);
    dialog.selectFile(FileName);
    return DateiWaehlen(dialog, runner_, FileName);
}

}  // namespace fw::ui
