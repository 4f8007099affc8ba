#include "model/Lagenaufbau.h"

#include <stdexcept>

#include "model/Zahlentext.h"

namespace fw {

int Lagenaufbau::KupferUm(int lage) const {
    return lage == 1 || lage == Lagen ? AussenKupferUm : InnenKupferUm;
}

double Lagenaufbau::HoeheM(int lage) const {
    // From the mid-plane of layer 1: half of its copper, the dielectric and copper between, half
    // of layer k's copper.
    double z = 0;
    for (int k = 1; k < lage; ++k) {
        z += 0.5e-6 * KupferUm(k) + 1e-3 * static_cast<double>(DielektrikumMm.at(k - 1)) +
             0.5e-6 * KupferUm(k + 1);
    }
    return z;
}

bool Lagenaufbau::Pad1Aussen() const {
    if (Lagen < 2 || Schaltung != Verschaltung::Reihe) {
        return false;
    }
    return Pad1 == Pad1Ende::Aussen || (Pad1 == Pad1Ende::Automatisch && Lagen % 2 == 0);
}

double Lagenaufbau::DickeMm() const {
    double d = 0;
    for (int k = 1; k <= Lagen; ++k) {
        d += 1e-3 * KupferUm(k);
    }
    for (const float dielektrikum : DielektrikumMm) {
        d += dielektrikum;
    }
    return d;
}

const std::vector<Aufbauvorlage>& Aufbauvorlagen() {
    // Common 1.6 mm boards: two layers on one core; four layers with thin prepreg under the outer
    // copper and the thick core inside; six layers with cores and prepreg alternating. Inner
    // copper is half an ounce (18 µm) as board houses build it by default.
    static const std::vector<Aufbauvorlage> vorlagen{
        {"2x1.6", "2 Lagen, 1,6 mm", 2, {1.53f}, 35, 35},
        {"4x1.6", "4 Lagen, 1,6 mm (Prepreg außen, Kern innen)", 4, {0.21f, 1.065f, 0.21f}, 35, 18},
        {"6x1.6", "6 Lagen, 1,6 mm", 6, {0.2f, 0.3f, 0.43f, 0.3f, 0.2f}, 35, 18},
    };
    return vorlagen;
}

const Aufbauvorlage* AufbauvorlageNamens(std::string_view name) {
    for (const Aufbauvorlage& vorlage : Aufbauvorlagen()) {
        if (vorlage.Name == name) {
            return &vorlage;
        }
    }
    return nullptr;
}

Lagenaufbau AufbauAusVorlage(const Aufbauvorlage& vorlage) {
    Lagenaufbau aufbau;
    aufbau.Lagen = vorlage.Lagen;
    aufbau.DielektrikumMm = vorlage.DielektrikumMm;
    aufbau.AussenKupferUm = vorlage.AussenKupferUm;
    aufbau.InnenKupferUm = vorlage.InnenKupferUm;
    return aufbau;
}

Lagenaufbau GleichmaessigerAufbau(int lagen, float dielektrikumMm, int aussenKupferUm,
                                  int innenKupferUm) {
    Lagenaufbau aufbau;
    aufbau.Lagen = lagen;
    aufbau.DielektrikumMm.assign(static_cast<std::size_t>(lagen > 1 ? lagen - 1 : 0),
                                 dielektrikumMm);
    aufbau.AussenKupferUm = aussenKupferUm;
    aufbau.InnenKupferUm = innenKupferUm;
    return aufbau;
}

Lagenaufbau AufbauFuerLagen(int lagen, int kupferUm) {
    for (const Aufbauvorlage& vorlage : Aufbauvorlagen()) {
        if (vorlage.Lagen == lagen) {
            Lagenaufbau aufbau = AufbauAusVorlage(vorlage);
            aufbau.AussenKupferUm = kupferUm;
            return aufbau;
        }
    }
    const double kupferMm = lagen * 1e-3 * kupferUm;
    return GleichmaessigerAufbau(lagen,
                                 lagen > 1 ? static_cast<float>((1.6 - kupferMm) / (lagen - 1)) : 0,
                                 kupferUm, kupferUm);
}

const Aufbauvorlage* VorlageVon(const Lagenaufbau& aufbau) {
    for (const Aufbauvorlage& vorlage : Aufbauvorlagen()) {
        if (vorlage.Lagen == aufbau.Lagen && vorlage.DielektrikumMm == aufbau.DielektrikumMm) {
            return &vorlage;
        }
    }
    return nullptr;
}

int Brettlage(int lage, int lagen, bool loetseite) {
    if (lage < 1 || lage > lagen || lagen > kLagenHoechstzahl) {
        throw std::out_of_range("layer outside the stack");
    }
    // A one-layer coil lies on a board of two: Bottom is the second layer.
    const int brettlagen = lagen < 2 ? 2 : lagen;
    return loetseite ? brettlagen + 1 - lage : lage;
}

int EagleLage(int lage, int lagen, bool loetseite) {
    const int brett = Brettlage(lage, lagen, loetseite);
    // EAGLE keeps Bottom as 16 whatever the count; the inner layers follow Top.
    return brett > 1 && brett == (lagen < 2 ? 2 : lagen) ? 16 : brett;
}

std::string KicadLage(int lage, int lagen, bool loetseite) {
    const int brett = Brettlage(lage, lagen, loetseite);
    if (brett == 1) {
        return "F.Cu";
    }
    if (brett == (lagen < 2 ? 2 : lagen)) {
        return "B.Cu";
    }
    return "In" + Ganzzahl(brett - 1) + ".Cu";
}

}  // namespace fw
