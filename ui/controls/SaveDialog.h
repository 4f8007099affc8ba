#pragma once
// The dialog that asks where a file is to be saved. It keeps its settings between openings like
// a dialog component on a form: after a confirmed opening FileName holds the full path chosen, and
// the next opening proposes it, unless its folder is no longer a place to save in
// (Ordnervorschlag.h).
//
// What the dialog asks is Qt's own file dialog (never the desktop's native one, so it behaves the
// same everywhere); how it is shown goes through a replaceable runner, so a test can answer the
// real dialog without showing it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;
class QWidget;

namespace fw::ui {

// A component owned by its window, which it belongs to as the parent of the dialog.
class SaveDialog : public QObject {
    Q_OBJECT
  public:
    // Shows the prepared dialog and returns whether the user confirmed a file name.
    using Runner = std::function<bool(QFileDialog& dialog)>;

    explicit SaveDialog(QWidget* parent);

    QString Title;
    QString FileName;    // proposed at the next opening; the full path after a confirmation
    QStringList Filter;  // "Name (patterns)"; the first is selected when the dialog opens
    QString DefaultExt;  // added to a name that is typed without an extension

    // True when the user confirmed a file name, which FileName then holds; false when cancelled,
    // and FileName stays as it was.
    bool Execute();

    void SetRunner(Runner runner) { runner_ = std::move(runner); }

    // A dialog for one kind of file: `fileType` ("Name (*.ext)") first, then every file.
    static SaveDialog* ForFileType(QWidget* parent, const QString& title, const QString& fileName,
                                   const QString& fileType, const QString& defaultExt);

  private:
    QWidget* window_;
    Runner runner_;
};

}  // namespace fw::ui
