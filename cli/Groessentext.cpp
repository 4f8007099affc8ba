/*
 * Reads the number with from_chars in fixed format, so no exponent is accepted and the locale
 * plays no part. It then requires the unit at the very end and matches whatever lies between the
 * number and the unit against a table of prefixes, scaling the value by the matching factor.
 */
#include "cli/Groessentext.h"

#include <charconv>
#include <cmath>
#include <string>

namespace fw::cli {

std::optional<double> GroesseLesen(std::string_view text, std::string_view einheit) {
    double wert = 0;
    const auto [ende, fehler] =
        std::from_chars(text.data(), text.data() + text.size(), wert, std::chars_format::fixed);
    if (fehler != std::errc() || ende == text.data() || !std::isfinite(wert) || wert <= 0) {
        return std::nullopt;
    }
    std::string_view rest(ende, static_cast<std::size_t>(text.data() + text.size() - ende));
    // The unit must end the text: "10uHz" read with "H" fails here, while read with "Hz" it leaves
    // "u" as the prefix.
    if (!rest.ends_with(einheit)) {
        return std::nullopt;
    }
    rest.remove_suffix(einheit.size());
    struct Vorsatz {
        std::string_view zeichen;
        double faktor;
    };
    static constexpr Vorsatz kVorsaetze[] = {{"", 1},     {"p", 1e-12}, {"n", 1e-9},
                                             {"u", 1e-6}, {"µ", 1e-6},  {"m", 1e-3},
                                             {"k", 1e3},  {"M", 1e6},   {"G", 1e9}};
    // Only an exact match counts, so an empty prefix scales by 1, and a doubled prefix or an
    // unknown letter gives nothing.
    for (const Vorsatz& v : kVorsaetze) {
        if (rest == v.zeichen) {
            // The prefix may carry a long number beyond a double's range either way.
            const double groesse = wert * v.faktor;
            // isnormal also rejects a product that drops to zero or a subnormal, e.g. 1e-300 with
            // the prefix p.
            if (!std::isfinite(groesse) || !std::isnormal(groesse)) {
                return std::nullopt;
            }
            return groesse;
        }
    }
    return std::nullopt;
}

}  // namespace fw::cli
