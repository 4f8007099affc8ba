#pragma once
// Helpers for reading a script back: its lines without the CR LF ends.

#include <string>
#include <vector>

namespace fw::test {

// Splits at every CR LF; a text that does not end in CR LF keeps its unterminated rest as a last
// line, so that a missing line end shows up in a comparison.
inline std::vector<std::string> zeilenVon(const std::string& text) {
    std::vector<std::string> zeilen;
    std::string::size_type anfang = 0;
    while (anfang < text.size()) {
        const auto ende = text.find("\r\n", anfang);
        if (ende == std::string::npos) {
            zeilen.push_back(text.substr(anfang));
            break;
        }
        zeilen.push_back(text.substr(anfang, ende - anfang));
        anfang = ende + 2;
    }
    return zeilen;
}

}  // namespace fw::test
