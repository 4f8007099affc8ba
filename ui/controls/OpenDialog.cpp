#include "ui/controls/OpenDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "ui/controls/Dateidialog.h"
#include "ui/controls/Ordnervorschlag.h"

namespace fw::ui {

OpenDialog::OpenDialog(QWidget* parent) : QObject(parent), window_(parent), runner_(ModalZeigen) {}

bool OpenDialog::Execute() {
    // As the save dialog does: the proposed file's folder, or for a bare name the current one,
    // unless no file can be opened from there; then the home folder. Never Qt's remembered folder.
    const QFileInfo vorschlag(FileName);
    const QString ordner = vorschlag.isAbsolute() ? vorschlag.absolutePath() : QDir::currentPath();
    const QString start = Oeffnungsordner(ordner, QDir::homePath());
    QFileDialog dialog(window_, Title, start);
    DialogAbsichern(dialog, start);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    FilterSetzen(dialog, Filter);
    if (!FileName.isEmpty()) {
        dialog.selectFile(QDir(start).filePath(vorschlag.fileName()));
    }
    return DateiWaehlen(dialog, runner_, FileName);
}

}  // namespace fw::ui
