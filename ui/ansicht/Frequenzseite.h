#pragma once
// The preview's "Frequenz" page: a working frequency (number and unit), the coil's R, L, Q and
// |Z| there beside their DC values, its winding capacitance and self-resonance, and the plot over
// frequency (Frequenzdiagramm.h), which saves as SVG or PNG. The coil is analysed on its stack:
// every layer, connecting piece and via. The model's results (Ergebnismodell) analyse it in the
// background while the page is shown, and stop when it is hidden; a stale result is dropped.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "ui/rechner/Frequenzrechner.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fw::ui {

class Ergebnismodell;
class Frequenzdiagramm;
class SaveDialog;

// The field's frequency in Hz: the number with a decimal point or comma, then the unit of the
// box, or a unit typed after the number ("13,56 MHz"). Nothing for anything else.
std::optional<double> FrequenzfeldLesen(const QString& zahl, const QString& einheit);

class Frequenzseite : public QWidget {
    Q_OBJECT
  public:
    explicit Frequenzseite(Ergebnismodell& ergebnisse, QWidget* parent = nullptr);

    // Keeps the coil and its stack; while the page is shown they are analysed.
    void SpuleZeigen(const Spulenparameter& spule, const Lagenaufbau& aufbau);

    // The model's worker of the analysis.
    Frequenzrechner& Rechner();
    // The working frequency in Hz: the last valid one typed.
    double Frequenz() const { return frequenz_; }
    // The analysis shown, if any.
    const std::shared_ptr<const Frequenzanalyse>& Analyse() const { return gezeigt_; }

    QLineEdit* FrequenzFeld;
    QComboBox* EinheitBox;  // Hz, kHz, MHz
    QLabel* FehlerLabel;    // what is wrong with the field's text
    QLabel* ZustandLabel;   // "wird berechnet…", or why there is no analysis
    struct Wertzeile {
        QLabel* Gleichstrom;
        QLabel* Arbeitspunkt;
    };
    QLabel* ArbeitspunktKopf;  // "bei 1 MHz"
    Wertzeile Widerstand;
    Wertzeile Induktivitaet;
    Wertzeile Guete;
    Wertzeile Impedanz;
    // Why L at DC here is not the figure of "Werte": another model of the same copper.
    QLabel* GleichstromHinweis;
    QLabel* KapazitaetLabel;
    QLabel* ResonanzLabel;
    QLabel* ResonanzWarnung;  // the working frequency near or above the self-resonance
    Frequenzdiagramm* Diagramm;
    QPushButton* SvgKnopf;
    QPushButton* PngKnopf;
    SaveDialog* SvgDialog;
    SaveDialog* PngDialog;

    // Hidden (another tab in front, the window closed) the page asks for no room, so that the
    // column beside the drawing is only as wide as the tab in front needs.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void frequenzUebernehmen();
    void aktualisieren();
    void anzeigen();
    void speichern(SaveDialog& dialog, bool svg);

    // Gone before this window when the main window closes, which hides this one on its way out.
    QPointer<Ergebnismodell> ergebnisse_;
    Spulenparameter spule_;
    Lagenaufbau aufbau_;
    double frequenz_;
    std::shared_ptr<const Frequenzanalyse> gezeigt_;
};

}  // namespace fw::ui
