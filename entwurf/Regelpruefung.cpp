#include "entwurf/Regelpruefung.h"

#include "model/Einheiten.h"

namespace fw {

namespace {

// Figures that show the same in a tenth of a mil are not a breach: the track width is kept in
// tenths of a mil, and a rule in mm rarely lands on that raster.
constexpr double kSchaerfeMil = 0.05;

void pruefen(std::vector<Regelverstoss>& verstoesse, Regelart art, double ist, double mindest) {
    if (ist < mindest - kSchaerfeMil) {
        verstoesse.push_back({art, ist, mindest});
    }
}

}  // namespace

std::vector<Regelverstoss> RegelnPruefen(const Spulenparameter& spule, const Lagenaufbau& aufbau,
                                         const Elektrik& elektrik, const Fertigungsregel& regel) {
    std::vector<Regelverstoss> verstoesse;
    pruefen(verstoesse, Regelart::Breite, ZehntelmilInMil(spule.Bahnbreite), regel.BreiteMil);
    // A coil of less than two turns has no neighbouring turns.
    if (spule.Windungen >= 2) {
        pruefen(verstoesse, Regelart::Abstand, elektrik.BahnabstandMil, regel.AbstandMil);
    }
    if (aufbau.Lagen > 1) {
        pruefen(verstoesse, Regelart::ViaAbstand, elektrik.ViaFreiraumMil, regel.AbstandMil);
        if (regel.RestringMil) {
            pruefen(verstoesse, Regelart::Restring,
                    (aufbau.ViaPadMm - aufbau.BohrungMm) / 2 * kMilJeMm, *regel.RestringMil);
        }
        if (regel.BohrungMil) {
            pruefen(verstoesse, Regelart::Bohrung, aufbau.BohrungMm * kMilJeMm, *regel.BohrungMil);
        }
    }
    return verstoesse;
}

}  // namespace fw
