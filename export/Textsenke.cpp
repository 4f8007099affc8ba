/*
 * Collects a generator's pieces into one string, and hands a buffer's remainder on to its sink.
 */
#include "export/Textsenke.h"

namespace fw {

std::string GanzerText(const Texterzeuger& erzeuger) {
    std::string text;
    Textsammler sammler(text);
    erzeuger(sammler);
    return text;
}

void Textpuffer::Abschliessen() {
    if (!text_.empty()) {
        senke_.Schreiben(text_);
        text_.clear();
    }
}

}  // namespace fw
