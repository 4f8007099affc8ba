/*
 * Reads a length as an optional sign, digits with an optional decimal point and a unit made of
 * letters (mil when there is none, or mm, in any case). The result is an exact decimal: a
 * whole-number mantissa and its count of decimals. The status reports a value read, an unknown
 * unit (kept as typed) or too many significant digits, and any other malformed text returns the
 * reading with its initial status.
 */
#include "cli/Laengentext.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace fw::cli {

namespace {

bool istZiffer(char c) {
    return c >= '0' && c <= '9';
}

bool istBuchstabe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool gleichOhneGross(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

Laengenlesung LaengeLesen(std::string_view text) {
    Laengenlesung lesung;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        lesung.Laenge.Negativ = text[i] == '-';
        ++i;
    }
    const std::size_t ganzAnfang = i;
    while (i < text.size() && istZiffer(text[i])) {
        ++i;
    }
    std::string_view ganz = text.substr(ganzAnfang, i - ganzAnfang);
    std::string_view bruch;
    if (i < text.size() && text[i] == '.') {
        const std::size_t bruchAnfang = ++i;
        while (i < text.size() && istZiffer(text[i])) {
            ++i;
        }
        bruch = text.substr(bruchAnfang, i - bruchAnfang);
    }
    // A lone sign or point, or text that starts with a letter, has no digits and is returned
    // unread.
    if (ganz.empty() && bruch.empty()) {
        return lesung;
    }
    const std::string_view rest = text.substr(i);
    // Blanks or other signs after the number make the text unreadable rather than an unknown unit.
    if (!std::all_of(rest.begin(), rest.end(), istBuchstabe)) {
        return lesung;
    }
    if (rest.empty() || gleichOhneGross(rest, "mil")) {
        lesung.Laenge.Einheit = Laengeneinheit::Mil;
    } else if (gleichOhneGross(rest, "mm")) {
        lesung.Laenge.Einheit = Laengeneinheit::Millimeter;
    } else {
        lesung.Status = Lesestatus::UnbekannteEinheit;
        lesung.Einheit = std::string(rest);
        return lesung;
    }

    // Zeros that carry no digit of the value do not count against the digits kept.
    while (!ganz.empty() && ganz.front() == '0') {
        ganz.remove_prefix(1);
    }
    while (!bruch.empty() && bruch.back() == '0') {
        bruch.remove_suffix(1);
    }
    std::string ziffern = std::string(ganz) + std::string(bruch);
    const auto erste = ziffern.find_first_not_of('0');
    // For "0.05", the whole part empties and the digits "05" trim to "5", while the fraction keeps
    // its 2 places. For "0.0", both parts empty out and no mantissa is parsed.
    ziffern.erase(0, erste == std::string::npos ? ziffern.size() : erste);
    // The decimals are capped too, because a value like 0.0000001 has one significant digit but
    // many places.
    if (static_cast<int>(ziffern.size()) > kHoechstStellen ||
        static_cast<int>(bruch.size()) > kHoechstStellen) {
        lesung.Status = Lesestatus::ZuVieleStellen;
        return lesung;
    }
    if (!ziffern.empty()) {
        const auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(),
                                                    lesung.Laenge.Mantisse);
        // If the digits do not fit the mantissa's type, the reading is returned unread.
        if (fehler != std::errc{} || ende != ziffern.data() + ziffern.size()) {
            return lesung;
        }
    }
    lesung.Laenge.Nachkommastellen = static_cast<int>(bruch.size());
    lesung.Status = Lesestatus::Gelesen;
    return lesung;
}

}  // namespace fw::cli
