#include "ui/controls/SaveDialog.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "ui/controls/Ordnervorschlag.h"

namespace fw::ui {

namespace {

bool modal(QFileDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

SaveDialog::SaveDialog(QWidget* parent) : QObject(parent), window_(parent), runner_(modal) {}

bool SaveDialog::Execute() {
    // A bare name is proposed in the current folder, a full path in its own folder, unless that
    // folder is no place to save in: then in the home folder. The dialog starts there, so it never
    // lists the other folder at all.
    const QFileInfo vorschlag(FileName);
    const QString ordner = vorschlag.isAbsolute() ? vorschlag.absolutePath() : QDir::currentPath();
    const QString heim = QDir::homePath();
    const bool verlegt = Vorschlagsordner(ordner, heim) != ordner;
    QFileDialog dialog(window_, Title, verlegt ? heim : ordner);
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
    dialog.selectFile(verlegt ? QDir(heim).filePath(vorschlag.fileName()) : FileName);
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
