#pragma once
// Beside the coil (Spulenmodell), the one owner of what is computed from it in the background:
// the estimates of the coil on one layer ("Werte") and on its stack ("Lagen"), the coupling to
// the partner coil, the frequency analysis, and the workers that give the footprint its value and
// fit the SPICE model. Views ask for a result, take it from here and redraw when
// ErgebnisGeaendert announces one; they neither run nor keep computations of their own.
//
// Stale results are dropped by one rule. Each input a result depends on carries a generation
// number, advanced when a change of the model alters what would be computed from it (the path,
// not the board side; the outer copper; the stack; the stack and board as the frequency analysis
// sees them; the partner). A result keeps the generations it was asked for, and is handed out and
// announced only while they are still the model's: a result for an older coil never shows.

#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>

#include "elektrik/Elektrik.h"
#include "elektrik/Kopplung.h"
#include "model/Lagenaufbau.h"
#include "model/Leiterplatte.h"
#include "model/Spulenparameter.h"
#include "ui/Lagenmodell.h"
#include "ui/Spicerechner.h"
#include "ui/rechner/Frequenzrechner.h"
#include "ui/rechner/Hintergrundrechner.h"
#include "ui/rechner/Induktivitaetsrechner.h"

namespace fw::ui {

class Spulenmodell;

enum class Ergebnisart { Werte, Lagen, Kopplung, Frequenz };

// The generations of the inputs; a result depends on some of them, the others stay 0 in its own.
struct Rechenstand {
    std::uint64_t Spule = 0;
    std::uint64_t Kupfer = 0;
    std::uint64_t Aufbau = 0;
    std::uint64_t Analyseaufbau = 0;
    std::uint64_t Partner = 0;
    bool operator==(const Rechenstand&) const = default;
};

// A result as the views get it: empty while it is on its way, or when it is for older inputs.
template <class Wert>
struct Rechenergebnis {
    std::optional<Wert> Ergebnis;
    bool Fehlgeschlagen = false;
};

class Ergebnismodell : public QObject {
    Q_OBJECT
  public:
    // Follows `modell` through its signals; built by the model before any view connects, so it
    // has advanced its generations before a view asks.
    explicit Ergebnismodell(Spulenmodell& modell);

    // The model's present generations for what `art` depends on.
    Rechenstand StandFuer(Ergebnisart art) const;

    // Each starts its computation for the model's present inputs, unless one for them has
    // arrived or is on its way.
    void WerteAnfordern();  // with the stack's outer copper
    void LagenAnfordern();
    void KopplungAnfordern();
    // At the working frequency; building on the coil's last analysis. Nothing for a coil
    // without one.
    void FrequenzAnfordern(double frequenz);
    // Stops that computation (nothing is computed for a view nobody sees); what has arrived
    // stays for as long as it is the model's.
    void Abbrechen(Ergebnisart art);

    Rechenergebnis<Elektrik> Werte() const;
    Rechenergebnis<Elektrik> Lagen() const;
    Rechenergebnis<Kopplung> Kopplungswerte() const;
    // The coil's last analysis, which may be for another working frequency than asked last.
    Rechenergebnis<std::shared_ptr<const Frequenzanalyse>> Analyse() const;

    // A finished estimate for this coil on this stack, if one of the model's present ones is
    // it: the footprint's value then needs no computation.
    std::optional<Elektrik> BerechneteElektrik(const Spulenparameter& spule,
                                               const Lagenaufbau& aufbau) const;
    // The one-layer estimate alone, whatever its copper.
    std::optional<Elektrik> BerechneteElektrik(const Spulenparameter& spule) const;

    // The workers. Exports ask theirs for the coil of the moment they were given: a file shows
    // the coil it was saved for, so only a newer request or a cancel drops such a result.
    Induktivitaetsrechner& Werterechner() { return werterechner_; }
    Induktivitaetsrechner& Lagenrechner() { return lagenrechner_; }
    Hintergrundrechner& Kopplungsrechner() { return kopplungsrechner_; }
    Frequenzrechner& Analyserechner() { return analyserechner_; }
    Induktivitaetsrechner& Footprintrechner() { return footprintrechner_; }
    Spicerechner& Modellrechner() { return modellrechner_; }

  signals:
    // A result for the model's present inputs arrived.
    void ErgebnisGeaendert(fw::ui::Ergebnisart art);

  private:
    // What was asked for: the generations and the inputs they stood for.
    struct Auftrag {
        Rechenstand Stand;
        Spulenparameter Spule;
        Lagenaufbau Aufbau;
        double Frequenz = 0;
    };
    template <class Wert>
    struct Fach {
        std::optional<Auftrag> Angefordert;  // on its way, or arrived
        std::optional<Auftrag> Fuer;         // what Ergebnis is for
        std::optional<Wert> Ergebnis;
        bool Angekommen = false;  // for Angefordert, and not failed
        bool Fehlgeschlagen = false;
    };

    void spuleUebernehmen(const Spulenparameter& spule);
    void aufbauUebernehmen(const Lagenaufbau& aufbau);
    void partnerUebernehmen(const Partnerspule& partner);
    void platteUebernehmen(const Leiterplatte& platte);
    // True when the request is to be started.
    template <class Wert, class Rechner>
    bool anfordern(Fach<Wert>& fach, Ergebnisart art, Rechner& rechner, double frequenz = 0);
    template <class Wert>
    void annehmen(Fach<Wert>& fach, Ergebnisart art, const std::optional<Wert>& ergebnis);
    template <class Wert>
    Rechenergebnis<Wert> aktuell(const Fach<Wert>& fach, Ergebnisart art) const;

    // The model's latest inputs and their generations.
    Spulenparameter spule_;
    Lagenaufbau aufbau_;
    Leiterplatte platte_;
    Partnerspule partner_;
    Rechenstand stand_;

    Fach<Elektrik> werte_;
    Fach<Elektrik> lagen_;
    Fach<Kopplung> kopplung_;
    Fach<std::shared_ptr<const Frequenzanalyse>> analyse_;

    // Last, so that they are gone, and their computations stopped, before the rest.
    Induktivitaetsrechner werterechner_;
    Induktivitaetsrechner lagenrechner_;
    Hintergrundrechner kopplungsrechner_;
    Frequenzrechner analyserechner_;
    Induktivitaetsrechner footprintrechner_;
    Spicerechner modellrechner_;
};

}  // namespace fw::ui
