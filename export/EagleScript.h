#pragma once
// The EAGLE script of a coil: four opening lines (grid, grid on, copper layer, track width), the
// path as WIRE and ARC lines in mil, and two closing lines. ASCII, CR LF after every line.

#include <string>

#include "model/Spulenparameter.h"
#include "pfad/Pfadsegment.h"
#include "export/Schreibergebnis.h"
#include "export/Textsenke.h"

namespace fw {

// Formats each segment as one WIRE or ARC line and appends it to a text.
class EagleScriptZeilen : public Pfadempfaenger {
  public:
    explicit EagleScriptZeilen(Textpuffer& ziel) : ziel_(ziel) {}
    void Segment(const Pfadsegment& segment) override;

  private:
    Textpuffer& ziel_;
};

// The script of the coil as it goes into the file, piece by piece.
void ScriptErzeugen(const Spulenparameter& spule, Textsenke& senke);

// The whole script as one text.
std::string ScriptText(const Spulenparameter& spule);

// Writes the script to `dateiname`. An existing file is replaced, but only once the new script is
// complete on disk; on failure the old file stays as it was and the result says why.
Schreibergebnis ScriptSchreiben(const std::string& dateiname, const Spulenparameter& spule);

}  // namespace fw
