#include "ui/controls/SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "ui/controls/Dateidialog.h"
#include "ui/controls/Ordnervorschlag.h"

namespace fw::ui {

SaveDialog::SaveDialog(QWidget* parent) : QObject(parent), window_(parent), runner_(ModalZeigen) {}

SaveDialog* SaveDialog::ForFileType(QWidget* parent, const QString& title, const QString& fileName,
                                    const QString& fileType, const QString& defaultExt) {
    auto* dialog = new SaveDialog(parent);
    dialog->Title = title;
    dialog->FileName = fileName;
    dialog->Filter = {fileType, QStringLiteral("Alle Dateien (*)")};
    dialog->DefaultExt = defaultExt;
    return dialog;
}

bool SaveDialog::Execute() {
    // A bare name is proposed in the current folder, a full path in its own folder, unless that
    // folder is no place to save in: then in the home folder. The dialog starts there, so it never
    // lists the other folder at all.
    const QFileInfo vorschlag(FileName);
    const QString ordner = vorschlag.isAbsolute() ? vorschlag.absolutePath() : QDir::currentPath();
    const QString heim = QDir::homePath();
    const bool verlegt = Vorschlagsordner(ordner, heim) != ordner;
    const QString start = verlegt ? heim : ordner;
    QFileDialog dialog(window_, Title, start);
    DialogAbsichern(dialog, start);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An existing file is replaced without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    FilterSetzen(dialog, Filter);
    dialog.setDefaultSuffix(DefaultExt);
    dialog.selectFile(verlegt ? QDir(heim).filePath(vorschlag.fileName()) : FileName);
    return DateiWaehlen(dialog, runner_, FileName);
}

}  // namespace fw::ui
