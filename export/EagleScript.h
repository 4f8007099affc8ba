#pragma once
// The EAGLE script of a coil: four opening lines (grid, grid on, copper layer, track width), the
// path as WIRE and ARC lines in mil, and two closing lines. ASCII, CR LF after every line.

#include <string>
#include <utility>

#include "export/Schreibergebnis.h"
#include "export/Textsenke.h"
#include "model/Lagenaufbau.h"
#include "model/Spulenparameter.h"
#include "pfad/Pfadsegment.h"

namespace fw {

// Formats each segment as one WIRE or ARC line and appends it to a text. With a signal name every
// line names it, so that EAGLE joins the layers' wires and the vias into one signal unasked.
class EagleScriptZeilen : public Pfadempfaenger {
  public:
    explicit EagleScriptZeilen(Textpuffer& ziel, std::string signal = {})
        : ziel_(ziel), signal_(std::move(signal)) {}
    void Segment(const Pfadsegment& segment) override;

  private:
    Textpuffer& ziel_;
    std::string signal_;
};

// The signal every wire, arc and via of a coil on several layers belongs to.
inline constexpr const char* kEagleSignal = "SPULE";

// The script of the coil as it goes into the file, piece by piece.
void ScriptErzeugen(const Spulenparameter& spule, Textsenke& senke);

// The whole script as one text.
std::string ScriptText(const Spulenparameter& spule);

// The script of the coil on the layers of `aufbau`. One layer: exactly the script above. More:
// the grid lines, the track width and the via drill, then for each layer "CHANGE LAYER n;" and
// its wires and arcs, then the vias (VIA with their pad diameter, round, through layers 1-16),
// and the two closing lines; every wire, arc and via in the signal SPULE.
void ScriptErzeugen(const Spulenparameter& spule, const Lagenaufbau& aufbau, Textsenke& senke);
std::string ScriptText(const Spulenparameter& spule, const Lagenaufbau& aufbau);

// Writes the script to `dateiname`. An existing file is replaced, but only once the new script is
// complete on disk; on failure the old file stays as it was and the result says why.
Schreibergebnis ScriptSchreiben(const std::string& dateiname, const Spulenparameter& spule);
Schreibergebnis ScriptSchreiben(const std::string& dateiname, const Spulenparameter& spule,
                                const Lagenaufbau& aufbau);

}  // namespace fw
