#pragma once
// Answering the window's save dialogs in tests, and reading back what was written.

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <vector>

#include "ui/controls/SaveDialog.h"

namespace fw::ui::test {

inline QByteArray dateiinhalt(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        return {};
    }
    return datei.readAll();
}

// What a save dialog showed when it was opened.
struct Vorschlag {
    QString titel;
    QString name;  // in the file name field
    QString ordner;
    QStringList filter;
    QString gewaehlterFilter;
    QString endung;
    bool ueberschreibenFragen = true;
};

// Shows a file dialog and gives its name field the focus, as the user's field has it: the
// dialog is made the active window for that (the offscreen platform has no window manager).
inline void namensfeldFokussieren(QFileDialog& d, QLineEdit& feld) {
    d.show();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&d);
    QT_WARNING_POP
    feld.setFocus();
}

// Plays the user at a save dialog: notes what it proposes, then types a name (or keeps the
// proposed one) and confirms, or cancels.
class Benutzer {
  public:
    // A SaveDialog or an OpenDialog.
    template <class Dialog>
    explicit Benutzer(Dialog& dialog) {
        dialog.SetRunner([this](QFileDialog& d) { return antworten(d); });
    }
    void bestaetigen(const QString& ordner, const QString& name = {}) {
        ordner_ = ordner;
        name_ = name;
        abbrechen_ = false;
    }
    void abbrechen() { abbrechen_ = true; }
    const std::vector<Vorschlag>& vorschlaege() const { return vorschlaege_; }

  private:
    bool antworten(QFileDialog& d) {
        auto* feld = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        vorschlaege_.push_back({d.windowTitle(), feld != nullptr ? feld->text() : QString(),
                                d.directory().absolutePath(), d.nameFilters(),
                                d.selectedNameFilter(), d.defaultSuffix(),
                                !d.testOption(QFileDialog::DontConfirmOverwrite)});
        if (abbrechen_) {
            static_cast<QDialog&>(d).reject();
            return false;
        }
        if (!ordner_.isEmpty()) {
            d.setDirectory(ordner_);
        }
        if (!name_.isEmpty() && feld != nullptr) {
            // Typing replaces the proposed file only in the field that has the focus.
            namensfeldFokussieren(d, *feld);
            if (!feld->hasFocus()) {
                qWarning("The file name field did not get the focus.");
                return false;
            }
            feld->selectAll();
            QTest::keyClicks(feld, name_);
        }
        static_cast<QDialog&>(d).accept();
        return d.result() == QDialog::Accepted;
    }

    QString ordner_;
    QString name_;
    bool abbrechen_ = false;
    std::vector<Vorschlag> vorschlaege_;
};

}  // namespace fw::ui::test
