/*
 * Keeps the latest background results for one coil (its values, its layered values, its coupling
 * to a partner and its frequency analysis) and judges whether each still fits the model. Each
 * change signal bumps only the generation counters that the change affects, and StandFuer picks,
 * for each kind of result, the counters that kind depends on. anfordern starts a calculation only
 * when no request for the current generation is pending or stored; annehmen files a result only
 * while its generation is current; aktuell hands a stored result out only while it still matches.
 * Callers ask through the *Anfordern methods and read back after ErgebnisGeaendert.
 */
#include "ui/Ergebnismodell.h"

#include "frequenz/Frequenzgang.h"
#include "ui/Spulenmodell.h"
#include "ui/rechner/Pfadgleichheit.h"

namespace fw::ui {

namespace {

// Compares the partner's kind, file, coil path, stack, distance, offsets and flip.
bool gleicheLage(const Partnerspule& a, const Partnerspule& b) {
    return a.Art == b.Art && a.Datei == b.Datei && GleicherPfad(a.Spule, b.Spule) &&
           a.Aufbau == b.Aufbau && a.AbstandMm == b.AbstandMm && a.VersatzXMm == b.VersatzXMm &&
           a.VersatzYMm == b.VersatzYMm && a.Gewendet == b.Gewendet;
}

// Whether two stacks give the coil the same frequency analysis: one layer is its outer copper
// alone, the vias and dielectrics it has no use for.
bool gleicheAnalyse(const Lagenaufbau& a, const Lagenaufbau& b) {
    // Two one-layer stacks with the same outer copper count as equal even when their via or
    // dielectric settings differ.
    if (a.Lagen == 1 && b.Lagen == 1) {
        return a.AussenKupferUm == b.AussenKupferUm;
    }
    return a == b;
}

}  // namespace

// The model is the parent. The copies taken here are what the first change signals are compared
// against.
Ergebnismodell::Ergebnismodell(Spulenmodell& modell)
    : QObject(&modell),
      spule_(modell.Spule()),
      aufbau_(modell.Lagen().Aufbau()),
      platte_(modell.Lagen().Platte()),
      partner_(modell.Lagen().Partner()) {
    connect(&modell, &Spulenmodell::SpuleGeaendert, this, &Ergebnismodell::spuleUebernehmen);
    connect(&modell.Lagen(), &Lagenmodell::AufbauGeaendert, this,
            &Ergebnismodell::aufbauUebernehmen);
    connect(&modell.Lagen(), &Lagenmodell::PartnerGeaendert, this,
            &Ergebnismodell::partnerUebernehmen);
    connect(&modell.Lagen(), &Lagenmodell::PlatteGeaendert, this,
            &Ergebnismodell::platteUebernehmen);
    // Both inductance calculators report through the same signal type; each lambda files the
    // result into its own Fach.
    connect(&werterechner_, &Induktivitaetsrechner::Fertig, this,
            [this](const std::optional<Elektrik>& e) { annehmen(werte_, Ergebnisart::Werte, e); });
    connect(&lagenrechner_, &Induktivitaetsrechner::Fertig, this,
            [this](const std::optional<Elektrik>& e) { annehmen(lagen_, Ergebnisart::Lagen, e); });
    // A failed analysis arrives as null.
    connect(&analyserechner_, &Frequenzrechner::Fertig, this,
            [this](std::shared_ptr<const Frequenzanalyse> a) {
                // A null pointer becomes an empty optional, which annehmen records as a failure.
                annehmen(analyse_, Ergebnisart::Frequenz,
                         a ? std::optional(std::move(a)) : std::nullopt);
            });
}

void Ergebnismodell::spuleUebernehmen(const Spulenparameter& spule) {
    // An equal path leaves the counter, and so every result, untouched, yet spule_ still takes the
    // new parameters.
    if (!GleicherPfad(spule_, spule)) {
        ++stand_.Spule;
    }
    spule_ = spule;
}

void Ergebnismodell::aufbauUebernehmen(const Lagenaufbau& aufbau) {
    // Each comparison adds 0 or 1. Changing only a via on one layer bumps Aufbau alone, so values
    // and analysis stay current. On several layers, the same change also bumps Analyseaufbau.
    stand_.Kupfer += aufbau.AussenKupferUm != aufbau_.AussenKupferUm;
    stand_.Aufbau += !(aufbau == aufbau_);
    stand_.Analyseaufbau += !gleicheAnalyse(aufbau, aufbau_);
    aufbau_ = aufbau;
}

void Ergebnismodell::platteUebernehmen(const Leiterplatte& platte) {
    // Only the winding capacitance sees the board, and only the frequency analysis has it.
    stand_.Analyseaufbau += !(platte == platte_);
    platte_ = platte;
}

void Ergebnismodell::partnerUebernehmen(const Partnerspule& partner) {
    stand_.Partner += !gleicheLage(partner, partner_);
    partner_ = partner;
}

Rechenstand Ergebnismodell::StandFuer(Ergebnisart art) const {
    // Counters left at their default cannot make a result stale. For example, moving the partner
    // leaves values, layers and analysis current.
    Rechenstand s;
    s.Spule = stand_.Spule;
    switch (art) {
        case Ergebnisart::Werte:
            s.Kupfer = stand_.Kupfer;
            break;
        case Ergebnisart::Lagen:
            s.Aufbau = stand_.Aufbau;
            break;
        case Ergebnisart::Kopplung:
            s.Aufbau = stand_.Aufbau;
            s.Partner = stand_.Partner;
            break;
        case Ergebnisart::Frequenz:
            s.Analyseaufbau = stand_.Analyseaufbau;
            break;
    }
    return s;
}

template <class Wert, class Rechner>
bool Ergebnismodell::anfordern(Fach<Wert>& fach, Ergebnisart art, Rechner& rechner,
                               double frequenz) {
    // The key of a request is the generation and the frequency passed.
    const Rechenstand jetzt = StandFuer(art);
    const auto fuerJetzt = [&](const std::optional<Auftrag>& a) {
        return a && a->Stand == jetzt && a->Frequenz == frequenz;
    };
    // An equal request is already pending or has already arrived, so nothing starts.
    if (fuerJetzt(fach.Angefordert)) {
        return false;
    }
    fach.Fehlgeschlagen = false;
    if (fuerJetzt(fach.Fuer)) {
        // Back to what has arrived: whatever runs for something else is not wanted.
        rechner.Abbrechen();
        // Say 1 MHz had arrived and 2 MHz is running when 1 MHz is asked again. The 2 MHz run is
        // cancelled and the 1 MHz result becomes current again without being computed.
        fach.Angefordert = fach.Fuer;
        fach.Angekommen = true;
        return false;
    }
    // The request keeps the coil and stack it was made for, so BerechneteElektrik can check them
    // later. Returning true tells the caller to start the calculation.
    fach.Angefordert = Auftrag{jetzt, spule_, aufbau_, frequenz};
    fach.Angekommen = false;
    return true;
}

template <class Wert>
void Ergebnismodell::annehmen(Fach<Wert>& fach, Ergebnisart art,
                              const std::optional<Wert>& ergebnis) {
    // The one rule: a result for generations that are no longer the model's is dropped.
    if (!fach.Angefordert || !(fach.Angefordert->Stand == StandFuer(art))) {
        return;
    }
    // On failure, the previous Fuer and Ergebnis stay stored; aktuell hides them once they no
    // longer fit.
    if (ergebnis) {
        fach.Fuer = fach.Angefordert;
        fach.Ergebnis = ergebnis;
    }
    fach.Angekommen = ergebnis.has_value();
    fach.Fehlgeschlagen = !ergebnis;
    emit ErgebnisGeaendert(art);
}

template <class Wert>
Rechenergebnis<Wert> Ergebnismodell::aktuell(const Fach<Wert>& fach, Ergebnisart art) const {
    const Rechenstand jetzt = StandFuer(art);
    Rechenergebnis<Wert> r;
    // A failure counts only when the failed request belongs to the current generation.
    if (fach.Fuer && fach.Fuer->Stand == jetzt) {
        r.Ergebnis = fach.Ergebnis;
    }
    r.Fehlgeschlagen = fach.Fehlgeschlagen && fach.Angefordert && fach.Angefordert->Stand == jetzt;
    return r;
}

void Ergebnismodell::WerteAnfordern() {
    if (!anfordern(werte_, Ergebnisart::Werte, werterechner_)) {
        return;
    }
    // Values need only the coil and its outer copper.
    werterechner_.Anfordern(spule_, aufbau_.AussenKupferUm);
}

void Ergebnismodell::LagenAnfordern() {
    if (!anfordern(lagen_, Ergebnisart::Lagen, lagenrechner_)) {
        return;
    }
    lagenrechner_.Anfordern(spule_, aufbau_);
}

void Ergebnismodell::KopplungAnfordern() {
    if (!anfordern(kopplung_, Ergebnisart::Kopplung, kopplungsrechner_)) {
        return;
    }
    // A design file's coil lies on its file's stack, as on the command line.
    kopplungsrechner_.Anfordern<Kopplung>(
        [spule = spule_, aufbau = aufbau_, partner = partner_.SpuleNeben(spule_),
         partneraufbau = partner_.AufbauNeben(aufbau_),
         lage = partner_.Lage()](std::stop_token stopp) {
            // The lambda captures copies, so the background work reads no member of the model. The
            // stop token lets Abbrechen end it.
            return KopplungAbschaetzen(spule, aufbau, partner, partneraufbau, lage,
                                       std::move(stopp));
        },
        [this](const std::optional<Kopplung>& k) {
            annehmen(kopplung_, Ergebnisart::Kopplung, k);
        });
}

void Ergebnismodell::FrequenzAnfordern(double frequenz) {
    // A coil or stack the analysis cannot handle gets no request, and any analysis still running
    // is stopped.
    if (FrequenzhindernisVon(spule_, aufbau_) != Frequenzhindernis::Keines) {
        Abbrechen(Ergebnisart::Frequenz);
        return;
    }
    if (!anfordern(analyse_, Ergebnisart::Frequenz, analyserechner_, frequenz)) {
        return;
    }
    Frequenzauftrag auftrag{spule_, aufbau_, platte_, frequenz, nullptr};
    // The coil's last analysis at another frequency is built on.
    auftrag.Vorher = aktuell(analyse_, Ergebnisart::Frequenz).Ergebnis.value_or(nullptr);
    analyserechner_.Anfordern(std::move(auftrag));
}

void Ergebnismodell::Abbrechen(Ergebnisart art) {
    const auto stoppen = [](auto& fach, auto& rechner) {
        rechner.Abbrechen();
        // Asked for again later, it is computed again unless it had arrived.
        if (!fach.Angekommen) {
            fach.Angefordert.reset();
            fach.Fehlgeschlagen = false;
        }
    };
    switch (art) {
        case Ergebnisart::Werte:
            stoppen(werte_, werterechner_);
            break;
        case Ergebnisart::Lagen:
            stoppen(lagen_, lagenrechner_);
            break;
        case Ergebnisart::Kopplung:
            stoppen(kopplung_, kopplungsrechner_);
            break;
        case Ergebnisart::Frequenz:
            stoppen(analyse_, analyserechner_);
            break;
    }
}

Rechenergebnis<Elektrik> Ergebnismodell::Werte() const {
    return aktuell(werte_, Ergebnisart::Werte);
}

Rechenergebnis<Elektrik> Ergebnismodell::Lagen() const {
    return aktuell(lagen_, Ergebnisart::Lagen);
}

Rechenergebnis<Kopplung> Ergebnismodell::Kopplungswerte() const {
    return aktuell(kopplung_, Ergebnisart::Kopplung);
}

Rechenergebnis<std::shared_ptr<const Frequenzanalyse>> Ergebnismodell::Analyse() const {
    return aktuell(analyse_, Ergebnisart::Frequenz);
}

std::optional<Elektrik> Ergebnismodell::BerechneteElektrik(const Spulenparameter& spule) const {
    const std::optional<Elektrik> e = Werte().Ergebnis;
    // A present result means Fuer matches the current generation, because aktuell copies a result
    // only then.
    if (!e || e->Stand != Induktivitaetsstand::Berechnet ||
        !GleicherPfad(werte_.Fuer->Spule, spule)) {
        return std::nullopt;
    }
    return e;
}

std::optional<Elektrik> Ergebnismodell::BerechneteElektrik(const Spulenparameter& spule,
                                                           const Lagenaufbau& aufbau) const {
    if (aufbau.Lagen == 1) {
        // On one layer, the plain values are used, and the outer copper they were computed with
        // must match as well.
        return BerechneteElektrik(spule) &&
                       werte_.Fuer->Aufbau.AussenKupferUm == aufbau.AussenKupferUm
                   ? BerechneteElektrik(spule)
                   : std::nullopt;
    }
    const std::optional<Elektrik> e = Lagen().Ergebnis;
    // Several layers need the layered result, computed for exactly this stack.
    if (!e || e->Stand != Induktivitaetsstand::Berechnet ||
        !GleicherPfad(lagen_.Fuer->Spule, spule) || !(lagen_.Fuer->Aufbau == aufbau)) {
        return std::nullopt;
    }
    return e;
}

}  // namespace fw::ui
