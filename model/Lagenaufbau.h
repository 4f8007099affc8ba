#pragma once
// A coil on several copper layers: the board's stack (dielectric between neighbouring copper
// layers, copper of each layer), how the layers are connected, and the vias that join them.
//
// The coil's layers are counted from the side the board side option names: layer 1 carries the
// single-layer coil of today and pad 1, on Top, or on Bottom when Loetseite is set; layer N is
// the opposite outer layer. With one layer nothing of this changes the coil or any output.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

inline constexpr int kLagenHoechstzahl = 16;

// The thinnest dielectric between two layers, mm: far below any laminate, and far enough above
// nothing that the layers' heights stay apart in every sum over the stack.
inline constexpr float kDielektrikumMindestMm = 0.001f;
// The smallest via drill, mm: a laser-drilled microvia; no board house drills less.
inline constexpr float kBohrungMindestMm = 0.05f;

// Series: pad 1 → layer 1 → via → layer 2 → … → pad 2, every layer turning the same way, so
// the layers' inductances add. Parallel: the same path on every layer, joined at both ends.
enum class Verschaltung { Reihe, Parallel };

// Which end of layer 1 is pad 1 in series. Inside, an even count of layers ends inside too, so
// both pads sit in the free centre, where a board of exactly that many layers cannot reach them;
// outside, layer 1 runs inwards and an even count ends outside again. Automatic is outside for
// an even count and inside for an odd one. On one layer and in parallel pad 1 is the inner end.
enum class Pad1Ende { Automatisch, Innen, Aussen };

struct Lagenaufbau {
    int Lagen = 1;
    // Dielectric thickness between copper layers k and k+1 (surface to surface), mm; Lagen − 1
    // entries, counted from layer 1.
    std::vector<float> DielektrikumMm;
    int AussenKupferUm = 35;  // layers 1 and N
    int InnenKupferUm = 35;   // layers 2 … N−1
    Verschaltung Schaltung = Verschaltung::Reihe;
    float BohrungMm = 0.3f;  // via drill (finished hole)
    float ViaPadMm = 0.6f;   // via pad diameter, on every layer
    float HuelseUm = 25;     // copper plating of the via wall
    Pad1Ende Pad1 = Pad1Ende::Automatisch;

    bool operator==(const Lagenaufbau&) const = default;

    // Copper thickness of the coil's layer k (1 … Lagen), µm.
    int KupferUm(int lage) const;
    // Height of the copper mid-plane of layer k, metres, layer 1 at 0, growing towards layer N.
    double HoeheM(int lage) const;
    // Board thickness from the outer surface of layer 1 to that of layer N, mm.
    double DickeMm() const;
    // Pad 1 at the outer end of layer 1: a series stack of several layers whose Pad1 is outside,
    // or automatic with an even count.
    bool Pad1Aussen() const;
};

// The stacks offered by name.
struct Aufbauvorlage {
    std::string_view Name;          // "2x1.6", as typed on the command line
    std::string_view Beschreibung;  // German, for the window
    int Lagen;
    std::vector<float> DielektrikumMm;
    int AussenKupferUm;
    int InnenKupferUm;
};
const std::vector<Aufbauvorlage>& Aufbauvorlagen();
const Aufbauvorlage* AufbauvorlageNamens(std::string_view name);

// A stack of `lagen` layers with the given dielectric and copper, connection and vias at their
// defaults.
Lagenaufbau AufbauAusVorlage(const Aufbauvorlage& vorlage);
// `lagen` layers with the same dielectric between each pair.
Lagenaufbau GleichmaessigerAufbau(int lagen, float dielektrikumMm, int aussenKupferUm,
                                  int innenKupferUm);

// The stack a count of layers alone stands for: the preset of that count, or else a 1.6 mm board
// with the same dielectric between every pair; `kupferUm` on the outer layers, the preset's
// inner copper inside (without a preset `kupferUm` there too).
Lagenaufbau AufbauFuerLagen(int lagen, int kupferUm);
// The preset with the stack's count and dielectric, if there is one.
const Aufbauvorlage* VorlageVon(const Lagenaufbau& aufbau);

// Board layers, counted from the top (1 = Top … n = Bottom), of the coil's layer k.
int Brettlage(int lage, int lagen, bool loetseite);
// EAGLE's layer number (1 Top, 2 … 15 inner, 16 Bottom) and KiCad's name (F.Cu, In1.Cu, B.Cu).
int EagleLage(int lage, int lagen, bool loetseite);
std::string KicadLage(int lage, int lagen, bool loetseite);

}  // namespace fw
