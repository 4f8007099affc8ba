// The "&Extras" menu of the main window: the preview window, and the coil saved as a KiCad
// footprint or an SVG picture, each through its own save dialog that remembers the last path.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <cerrno>

#include "elektrik/Elektrik.h"
#include "elektrik/Bauteilwert.h"
#include "export/KicadFootprint.h"
#include "export/SvgBild.h"
#include "ui/FWMain.h"
#include "ui/Fehlermeldung.h"
#include "ui/vorschau/Vorschaufenster.h"

namespace fw::ui {

namespace {

std::string dateiname(const SaveDialog& dialog) {
    return QFile::encodeName(dialog.FileName).toStdString();
}

SaveDialog* speicherdialog(QWidget* fenster, const QString& titel, const QString& dateityp,
                           const QString& endung) {
    auto* dialog = new SaveDialog(fenster);
    dialog->Title = titel;
    dialog->FileName = QStringLiteral("Spule");
    dialog->Filter = {dateityp, QStringLiteral("Alle Dateien (*)")};
    dialog->DefaultExt = endung;
    return dialog;
}

// The estimate for a large coil takes a few seconds, in which the window does not answer.
class Wartecursor {
  public:
    Wartecursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Wartecursor() { QApplication::restoreOverrideCursor(); }
    Wartecursor(const Wartecursor&) = delete;
    Wartecursor& operator=(const Wartecursor&) = delete;
};

}  // namespace

void TForm1::ExtrasAufbauen() {
    Extras1 = MainMenu->addMenu(QStringLiteral("&Extras"));
    Vorschau1 = Extras1->addAction(QStringLiteral("&Vorschau"));
    Extras1->addSeparator();
    KicadSpeichern1 = Extras1->addAction(QStringLiteral("&KiCad-Footprint speichern…"));
    SvgSpeichern1 = Extras1->addAction(QStringLiteral("S&VG speichern…"));
    connect(Vorschau1, &QAction::triggered, this, [this] { Vorschau1Click(Vorschau1); });
    connect(KicadSpeichern1, &QAction::triggered, this,
            [this] { KicadSpeichern1Click(KicadSpeichern1); });
    connect(SvgSpeichern1, &QAction::triggered, this,
            [this] { SvgSpeichern1Click(SvgSpeichern1); });

    KicadDialog = speicherdialog(this, QStringLiteral("KiCad-Footprint speichern"),
                                 QStringLiteral("KiCad-Footprint (*.kicad_mod)"),
                                 QStringLiteral("kicad_mod"));
    SvgDialog = speicherdialog(this, QStringLiteral("SVG speichern"),
                               QStringLiteral("SVG-Bild (*.svg)"), QStringLiteral("svg"));
}

void TForm1::Vorschau1Click(QObject*) {
    if (Vorschau == nullptr) {
        Vorschau = new Vorschaufenster(*Modell, SvgSpeichern1, this);
        // Beside the main window, where it hides none of its controls.
        Vorschau->move(frameGeometry().topRight() + QPoint(8, 0));
    }
    Vorschau->show();
    Vorschau->raise();
    Vorschau->activateWindow();
}

void TForm1::KicadSpeichern1Click(QObject*) {
    if (!KicadDialog->Execute()) {
        return;
    }
    const fw::Spulenparameter spule = Modell->Spule();
    const QString was = QStringLiteral("Der KiCad-Footprint");
    if (!fw::PasstInKicad(spule)) {
        // Known before anything is estimated or written.
        FehlerZeigen(this,
                     Schreibfehlertext(fw::Schreibergebnis::Fehlschlag(
                                           dateiname(*KicadDialog), ERANGE,
                                           "Die Spule reicht weiter als die 1518 mm um ihre Mitte, "
                                           "die KiCad darstellen kann."),
                                       was));
        return;
    }
    // The value names the inductance: the preview's estimate when it has one for this coil,
    // else estimated here (coils with more turns than the estimate takes get none).
    std::optional<fw::Elektrik> elektrik;
    if (Vorschau != nullptr) {
        elektrik = Vorschau->BerechneteElektrik(spule);
    }
    if (!elektrik) {
        const Wartecursor warten;
        elektrik = fw::ElektrikAbschaetzen(
            spule, Vorschau != nullptr ? Vorschau->KupferUm() : fw::kKupferdickeVorgabe);
    }
    const fw::Schreibergebnis ergebnis = fw::KicadFootprintSchreiben(
        dateiname(*KicadDialog), spule, fw::Bauteilwert(spule, *elektrik));
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis, was));
    }
}

void TForm1::SvgSpeichern1Click(QObject*) {
    if (!SvgDialog->Execute()) {
        return;
    }
    const fw::Schreibergebnis ergebnis = fw::SvgSchreiben(dateiname(*SvgDialog), Modell->Spule());
    if (!ergebnis) {
        FehlerZeigen(this, Schreibfehlertext(ergebnis, QStringLiteral("Das SVG-Bild")));
    }
}

}  // namespace fw::ui
