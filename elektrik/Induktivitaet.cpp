#include "elektrik/Induktivitaet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "elektrik/Abstandsmittel.h"
#include "elektrik/Lagenneumann.h"
#include "elektrik/Neumann.h"
#include "elektrik/Periodensumme.h"
#include "elektrik/Stueckpaar.h"
#include "elektrik/Teilinduktivitaet.h"

namespace fw {

namespace {

// The GMDs of track cross-sections in different layers, kept: the tracks of two layers stand a
// few pitches' worth of offsets apart, met by every pair of their parallel pieces, and each GMD
// costs as much as the rest of the pair's inductance.
class Gmaspeicher {
  public:
    double Rechtecke(double quer, double hoch, const Leiterstueck& a, const Leiterstueck& b) {
        const Schluessel k{quer, hoch, a.Breite, a.Dicke, b.Breite, b.Dicke};
        const auto [eintrag, neu] = werte_.try_emplace(k, 0.0);
        if (neu) {
            eintrag->second = GmaRechtecke(quer, hoch, a.Breite, a.Dicke, b.Breite, b.Dicke);
        }
        return eintrag->second;
    }

  private:
    using Schluessel = std::array<double, 6>;
    struct Streuung {
        std::size_t operator()(const Schluessel& k) const {
            std::uint64_t h = 1469598103934665603ull;
            for (double x : k) {
                h = (h ^ std::bit_cast<std::uint64_t>(x + 0.0)) * 1099511628211ull;
                h ^= h >> 29;
            }
            return static_cast<std::size_t>(h);
        }
    };
    std::unordered_map<Schluessel, double, Streuung> werte_;
};

// GMD of two track cross-sections `quer` apart across the width and `hoch` in height. One layer
// and one track takes the side-by-side form the single-layer figures were made with.
double gmaBahnen(const Leiterstueck& a, const Leiterstueck& b, double quer, Gmaspeicher& speicher) {
    const double hoch = b.Z - a.Z;
    if (hoch == 0 && a.Breite == b.Breite && a.Dicke == b.Dicke) {
        return GmaNebeneinander(quer, a.Breite, a.Dicke);
    }
    return speicher.Rechtecke(quer, hoch, a, b);
}

double parallel(const Leiterstueck& a, const Leiterstueck& b, Gmaspeicher& speicher) {
    const Parallellage lage = ParallellageVon(a, b);
    const double gma = gmaBahnen(a, b, std::abs(lage.Quer), speicher);
    return lage.Vorzeichen * ParalleleGegeninduktivitaet(0, a.Laenge, lage.Von, lage.Bis, gma);
}

double konzentrisch(const Leiterstueck& a, const Leiterstueck& b, Gmaspeicher& speicher) {
    const double gma = gmaBahnen(a, b, a.Radius - b.Radius, speicher);
    const double vorzeichen = a.Drehsinn == b.Drehsinn ? 1.0 : -1.0;
    return vorzeichen * HalbkreisGegeninduktivitaet(a.Radius, b.Radius, gma);
}

// Two vias: parallel filaments along z at the GMD of their tubes.
double saeulen(const Leiterstueck& a, const Leiterstueck& b) {
    const double abstand = std::hypot(b.Anfang.X - a.Anfang.X, b.Anfang.Y - a.Anfang.Y);
    const double gma = GmaRohre(abstand, a.Breite, a.Dicke, b.Breite, b.Dicke);
    const double a1 = std::min(a.Z, a.ZEnde);
    const double a2 = std::max(a.Z, a.ZEnde);
    const double b1 = std::min(b.Z, b.ZEnde);
    const double b2 = std::max(b.Z, b.ZEnde);
    const double vorzeichen = (a.ZEnde > a.Z) == (b.ZEnde > b.Z) ? 1.0 : -1.0;
    return vorzeichen * ParalleleGegeninduktivitaet(a1, a2, b1, b2, gma);
}

void pruefen(const Leiterstueck& s) {
    const bool saeule = s.Art == Stueckart::Senkrecht;
    if (!(s.Breite > 0) || !(saeule ? s.Dicke >= 0 : s.Dicke > 0)) {
        throw std::invalid_argument("a conductor piece needs a width and a copper thickness");
    }
}

// The partial inductances of a set of pieces, each belonging to one branch.
class Paarsumme {
  public:
    explicit Paarsumme(const std::vector<Leiterstueck>& stuecke)
        : stuecke_(stuecke), neumann_(stuecke) {
        for (const Leiterstueck& s : stuecke) {
            pruefen(s);
        }
    }

    double Selbst(std::size_t i) {
        const Leiterstueck& s = stuecke_[i];
        if (s.Art == Stueckart::Senkrecht) {
            return StabSelbstinduktivitaet(std::abs(s.ZEnde - s.Z), GmaRohr(s.Breite, s.Dicke));
        }
        // Most pieces share one cross-section: its GMD is worked out once.
        if (s.Breite != breite_ || s.Dicke != dicke_) {
            breite_ = s.Breite;
            dicke_ = s.Dicke;
            gmaSelbst_ = GmaSelbst(s.Breite, s.Dicke);
        }
        if (s.Art == Stueckart::Gerade) {
            return StabSelbstinduktivitaet(s.Laenge, gmaSelbst_);
        }
        return HalbkreisGegeninduktivitaet(s.Radius, s.Radius, gmaSelbst_);
    }

    double Gegen(std::size_t i, std::size_t j) {
        const Leiterstueck& a = stuecke_[i];
        const Leiterstueck& b = stuecke_[j];
        switch (PaarartVon(a, b)) {
            case Paarart::Parallel:
                return parallel(a, b, gma_);
            case Paarart::Senkrecht:
                return 0;
            case Paarart::Konzentrisch:
                return konzentrisch(a, b, gma_);
            case Paarart::Saeulen:
                return saeulen(a, b);
            case Paarart::Numerisch:
                break;
        }
        if (a.Z != b.Z) {
            return lagen_.Gegeninduktivitaet(a, b);
        }
        return neumann_.Gegeninduktivitaet(i, j);
    }

  private:
    const std::vector<Leiterstueck>& stuecke_;
    Neumannrechner neumann_;
    Lagenneumann lagen_;
    Gmaspeicher gma_;
    double breite_ = -1;
    double dicke_ = -1;
    double gmaSelbst_ = 0;
};

// The block sums of the partial inductance matrix over the branches: [i][i] the inductance of
// branch i, [i][j] the mutual inductance of branches i and j. `eigene` false leaves the diagonal
// out (for the mutual inductance alone); `raster` lets the pairs within a long repeating run of
// a branch be summed along the turns (Periodensumme.h).
// The branches are handed in by address: one branch (every coil on one layer or in series) is
// summed where it lies, a copy of a coil of 2000 turns cost as much as a tenth of its sum.
std::optional<std::vector<std::vector<double>>> matrix(
    const std::vector<const std::vector<Leiterstueck>*>& zweige, bool eigene, bool raster,
    std::stop_token stopp) {
    std::vector<Leiterstueck> aneinander;
    if (zweige.size() > 1) {
        for (const std::vector<Leiterstueck>* z : zweige) {
            aneinander.insert(aneinander.end(), z->begin(), z->end());
        }
    }
    const std::vector<Leiterstueck>& alle = zweige.size() == 1 ? *zweige.front() : aneinander;
    std::vector<std::size_t> zweig;
    std::vector<std::size_t> zweigEnde;
    std::vector<std::optional<Periodenlauf>> laeufe;
    zweig.reserve(alle.size());
    for (std::size_t k = 0; k < zweige.size(); ++k) {
        const std::size_t von = zweigEnde.empty() ? 0 : zweigEnde.back();
        const std::size_t bis = von + zweige[k]->size();
        zweig.insert(zweig.end(), zweige[k]->size(), k);
        zweigEnde.push_back(bis);
        laeufe.push_back(eigene && raster ? PeriodenlaufFinden(alle, von, bis) : std::nullopt);
    }
    Paarsumme paare(alle);
    std::vector<std::vector<double>> m(zweige.size(), std::vector<double>(zweige.size(), 0));
    // Between the layers of a branch the pairs of two long runs are summed along the turns too.
    // A layer is the stretch between two vias; one layer alone has no such pairs, so one layer's
    // figures are those of the pair sum above.
    std::vector<Periodenlauf> kreuzlaeufe;
    std::vector<int> kreuzlauf(alle.size(), -1);
    if (eigene && raster) {
        std::size_t von = 0;
        for (std::size_t i = 0; i <= alle.size(); ++i) {
            const bool grenze = i == alle.size() || alle[i].Art == Stueckart::Senkrecht ||
                                (i > 0 && zweig[i] != zweig[i - 1]);
            if (!grenze) {
                continue;
            }
            if (const auto lauf = PeriodenlaufFinden(alle, von, i, kKreuzlaufMindestens)) {
                for (std::size_t j = lauf->Anfang; j < lauf->Ende; ++j) {
                    kreuzlauf[j] = static_cast<int>(kreuzlaeufe.size());
                }
                kreuzlaeufe.push_back(*lauf);
            }
            von = i < alle.size() && alle[i].Art == Stueckart::Senkrecht ? i + 1 : i;
        }
    }
    for (std::size_t a = 0; a < kreuzlaeufe.size(); ++a) {
        for (std::size_t b = a + 1; b < kreuzlaeufe.size(); ++b) {
            const auto kreuz = PeriodenKreuzsumme(
                alle, kreuzlaeufe[a], kreuzlaeufe[b],
                [&](std::size_t i, std::size_t j) { return paare.Gegen(i, j); }, stopp);
            if (!kreuz) {
                return std::nullopt;
            }
            const std::size_t za = zweig[kreuzlaeufe[a].Anfang];
            const std::size_t zb = zweig[kreuzlaeufe[b].Anfang];
            m[za][zb] += za == zb ? 2 * *kreuz : *kreuz;
        }
    }
    // Pieces of two different such runs are summed already.
    auto schonSummiert = [&](std::size_t i, std::size_t j) {
        return kreuzlauf[i] >= 0 && kreuzlauf[j] >= 0 && kreuzlauf[i] != kreuzlauf[j];
    };
    for (std::size_t k = 0; k < laeufe.size(); ++k) {
        if (laeufe[k]) {
            const auto lauf = PeriodenPaarsumme(
                *laeufe[k], [&](std::size_t i, std::size_t j) { return paare.Gegen(i, j); }, stopp);
            if (!lauf) {
                return std::nullopt;
            }
            m[k][k] += 2 * *lauf;
        }
    }
    for (std::size_t i = 0; i < alle.size(); ++i) {
        if (stopp.stop_requested()) {
            return std::nullopt;
        }
        const std::size_t zi = zweig[i];
        std::vector<double>& zeile = m[zi];
        if (eigene) {
            const std::optional<Periodenlauf>& lauf = laeufe[zi];
            const bool imLauf = lauf && i >= lauf->Anfang && i < lauf->Ende;
            double gegen = 0;
            // Pairs within the run are summed along the turns.
            for (std::size_t j = imLauf ? lauf->Ende : i + 1; j < zweigEnde[zi]; ++j) {
                if (!schonSummiert(i, j)) {
                    gegen += paare.Gegen(i, j);
                }
            }
            zeile[zi] += paare.Selbst(i) + 2 * gegen;
        }
        for (std::size_t j = zweigEnde[zi]; j < alle.size(); ++j) {
            if (!schonSummiert(i, j)) {
                zeile[zweig[j]] += paare.Gegen(i, j);
            }
        }
    }
    for (std::size_t i = 0; i < m.size(); ++i) {
        for (std::size_t j = i + 1; j < m.size(); ++j) {
            m[j][i] = m[i][j];
        }
    }
    return m;
}

}  // namespace

std::optional<double> InduktivitaetBerechnen(const std::vector<Leiterstueck>& stuecke,
                                             std::stop_token stopp) {
    const auto m = matrix({&stuecke}, true, true, stopp);
    if (!m) {
        return std::nullopt;
    }
    return (*m)[0][0];
}

std::optional<double> InduktivitaetPaarweise(const std::vector<Leiterstueck>& stuecke,
                                             std::stop_token stopp) {
    const auto m = matrix({&stuecke}, true, false, stopp);
    if (!m) {
        return std::nullopt;
    }
    return (*m)[0][0];
}

std::optional<double> InduktivitaetBerechnen(const std::vector<Leiterstueck>& stuecke,
                                             double breite, double dicke, std::stop_token stopp) {
    std::vector<Leiterstueck> flach = stuecke;
    for (Leiterstueck& s : flach) {
        s.Z = 0;
        s.ZEnde = 0;
        s.Breite = breite;
        s.Dicke = dicke;
    }
    return InduktivitaetBerechnen(flach, stopp);
}

std::optional<double> GegeninduktivitaetBerechnen(const std::vector<Leiterstueck>& a,
                                                  const std::vector<Leiterstueck>& b,
                                                  std::stop_token stopp) {
    const auto m = matrix({&a, &b}, false, false, stopp);
    if (!m) {
        return std::nullopt;
    }
    return (*m)[0][1];
}

std::optional<std::vector<std::vector<double>>> InduktivitaetsmatrixBerechnen(
    const std::vector<std::vector<Leiterstueck>>& zweige, std::stop_token stopp) {
    std::vector<const std::vector<Leiterstueck>*> adressen;
    for (const std::vector<Leiterstueck>& z : zweige) {
        adressen.push_back(&z);
    }
    return matrix(adressen, true, true, stopp);
}

}  // namespace fw
