#pragma once
// The dialog that asks which existing file is to be opened, the counterpart of SaveDialog: it
// keeps its settings between openings, and after a confirmed opening FileName holds the full path
// chosen. Qt's own file dialog, shown through a replaceable runner as SaveDialog's is.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;
class QWidget;

namespace fw::ui {

class OpenDialog : public QObject {
    Q_OBJECT
  public:
    using Runner = std::function<bool(QFileDialog& dialog)>;

    explicit OpenDialog(QWidget* parent);

    QString Title;
    QString FileName;    // proposed at the next opening; the full path after a confirmation
    QStringList Filter;  // "Name (patterns)"; the first is selected when the dialog opens

    // True when the user chose an existing file, which FileName then holds.
    bool Execute();

    void SetRunner(Runner runner) { runner_ = std::move(runner); }

  private:
    QWidget* window_;
    Runner runner_;
};

}  // namespace fw::ui
