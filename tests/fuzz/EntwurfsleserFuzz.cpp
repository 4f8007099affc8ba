// libFuzzer harness for the design reader (CMake option FLACHWICKEL_FUZZ, clang only). Beside the
// sanitizers' findings it stops on a design that does not survive being written and read again,
// and on a refusal whose message is not one short, printable line. Seeds: design files written
// by flachwickel-cli --save-design, e.g.
//   entwurfsleser_fuzz -max_total_time=600 korpus/
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "export/Entwurfsdatei.h"

namespace {

[[noreturn]] void verletzt(const char* was, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", was, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    const fw::Entwurfslesung lesung = fw::EntwurfLesen(text);
    if (lesung.Entwurf) {
        const std::string geschrieben = fw::EntwurfText(*lesung.Entwurf);
        const fw::Entwurfslesung wieder = fw::EntwurfLesen(geschrieben);
        if (!wieder.Entwurf || !(*wieder.Entwurf == *lesung.Entwurf)) {
            verletzt("written design reads back otherwise", geschrieben + wieder.Fehler);
        }
        if (fw::EntwurfText(*wieder.Entwurf) != geschrieben) {
            verletzt("written design is written otherwise", geschrieben);
        }
        fw::SpuleAusEntwurf(*lesung.Entwurf);
        return 0;
    }
    const std::string& fehler = lesung.Fehler;
    if (fehler.empty() || fehler.size() > 400 || fehler != fw::EntwurfsfehlerText(lesung.Grund)) {
        verletzt("refusal without a short message", fehler);
    }
    for (const char c : fehler) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            verletzt("control character in the message", fehler);
        }
    }
    return 0;
}
