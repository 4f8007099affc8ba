#pragma once
// The icons and type names the file dialogs show, taken from a file's name and kind alone. Qt's
// own provider guesses a file's type from its content, and reading content can block for good: a
// file in /proc (kmsg waits for the next kernel message), a fifo, a file on a hung network mount.
// It does so while listing a folder and while the user types a path, before anything is chosen.

#include <QFileIconProvider>

namespace fw::ui {

class Dateisymbole : public QFileIconProvider {
  public:
    Dateisymbole() { setOptions(DontUseCustomDirectoryIcons); }

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    // "Ordner", "SCR-Datei", "Datei": what the name says, never what the content is.
    QString type(const QFileInfo& info) const override;

    // The one provider every file dialog of the program shares; it lives as long as the program.
    static Dateisymbole* Gemeinsam();
};

}  // namespace fw::ui
