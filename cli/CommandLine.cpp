/*
 * Turns the command line into an Aufruf. A table of OptionEntry rows maps each option name to a
 * range text and an apply function that parses the option's value into the invocation, or else to
 * an output format. KommandozeileLesen walks the arguments once and applies each option in turn,
 * so a later option overrides an earlier one. It then runs the cross-option checks in a fixed
 * order (outputs, stack, board, design request, single coil, surroundings) and stops at the first
 * error. Hilfetext builds the usage text from the same table, so names, arguments and ranges match
 * what the parser accepts.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "cli/Groessentext.h"
#include "cli/Laengentext.h"
#include "cli/Schichttext.h"
#include "cli/Schrittraster.h"
#include "elektrik/Elektrik.h"
#include "elektrik/Kopplung.h"
#include "export/Ausgabeformat.h"
#include "export/Entwurfsdatei.h"
#include "frequenz/Frequenztext.h"
#include "model/Einheiten.h"
#include "model/Windungszahl.h"
#include "model/Zahlentext.h"

namespace fw::cli {

namespace {

// One row of the option table. KommandozeileLesen finds a row by name or short name and then calls
// apply, or calls applyOutput when format is set; in that case range and apply are null.
struct OptionEntry {
    std::string_view name;       // "--pitch"
    std::string_view shortName;  // "-o", or empty
    std::string_view argument;   // "LEN", "N", "FILE"; empty for a switch
    std::string_view help;       // the usage column; empty when another option's line covers it
    // The allowed values for messages and the usage text; null when there is no range.
    std::string (*range)();
    // Applies the option; returns an error line without the program name, or nothing.
    std::string (*apply)(Aufruf& invocation, std::string_view option, std::string_view value);
    // A file format's option takes its names and help from the format's descriptor; the table
    // names the format where its line stands in the usage text.
    const Ausgabeformat* format = nullptr;
};

// Begins every value error: option --pitch with value 7x, for example, gives "--pitch '7x'".
std::string quoted(std::string_view option, std::string_view value) {
    std::string text(option);
    text += " '";
    text += value;
    text += '\'';
    return text;
}

// The range text of a snapped length comes from the same step grid that Einrasten uses, so the
// message cannot disagree with what the grid accepts.
template <Wert W>
std::string lengthRange() {
    return Bereichstext(RasterVon(W));
}

// Reads a length and snaps it to the grid of W; the step and position that Einrasten finds are
// stored through WertAusPosition. A reading that Einrasten cannot place on the grid is reported as
// out of range.
template <Wert W>
std::string applyLength(Aufruf& invocation, std::string_view option, std::string_view value) {
    const Laengenlesung lesung = LaengeLesen(value);
    std::string problem;
    switch (lesung.Status) {
        case Lesestatus::KeineZahl:
            problem = "not a length (a decimal number with unit mil or mm, e.g. 41.6667mil)";
            break;
        case Lesestatus::ZuVieleStellen:
            problem = "more than " + Ganzzahl(kHoechstStellen) + " digits";
            break;
        case Lesestatus::UnbekannteEinheit:
            problem = "unknown unit '" + lesung.Einheit + "' (mil or mm)";
            break;
        case Lesestatus::Gelesen:
            if (const auto schritt = Einrasten(RasterVon(W), lesung.Laenge)) {
                WertAusPosition(invocation.Spule, W, schritt->Stufe, schritt->Position);
                return {};
            }
            problem = "out of range";
            break;
    }
    return quoted(option, value) + ": " + problem + "; allowed " + lengthRange<W>();
}

// A whole number as typed: an optional plus or minus sign and digits, nothing else. A number
// beyond 64 bits reads as the largest of its sign, so that it is out of every range.
std::optional<std::int64_t> wholeNumber(std::string_view value) {
    // A plus sign is allowed as for lengths; from_chars itself takes only a minus.
    std::string_view digits = value;
    // A leading plus is stripped first, so "+5" reads as 5.
    const bool plus = digits.starts_with('+');
    if (plus) {
        digits.remove_prefix(1);
    }
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // A sign after a plus, as in "+-5", is refused. result_out_of_range still counts as a whole
    // number, because from_chars then consumed every digit.
    const bool whole = !digits.empty() && !(plus && digits.starts_with('-')) &&
                       end == digits.data() + digits.size() &&
                       (error == std::errc{} || error == std::errc::result_out_of_range);
    if (!whole) {
        return std::nullopt;
    }
    // "99999999999999999999", for example, becomes INT64_MAX, and every range check below rejects
    // that value.
    if (error == std::errc::result_out_of_range) {
        return digits.starts_with('-') ? std::numeric_limits<std::int64_t>::min()
                                       : std::numeric_limits<std::int64_t>::max();
    }
    return number;
}

std::string turnsRange() {
    return "0 to " + Ganzzahl(kWindungenHoechstzahl);
}

// Turns are a whole number within the turns policy; a count beyond it is refused here rather
// than cut down silently as the turns field does.
std::string applyTurns(Aufruf& invocation, std::string_view option, std::string_view value) {
    const auto turns = wholeNumber(value);
    if (!turns) {
        return quoted(option, value) + ": not a whole number; allowed " + turnsRange();
    }
    // The value is compared in 64 bits before the narrowing cast, so a huge count cannot wrap into
    // the allowed range.
    if (*turns < 0 || *turns > std::int64_t{kWindungenHoechstzahl}) {
        return quoted(option, value) + ": out of range; allowed " + turnsRange();
    }
    invocation.Spule.Windungen = static_cast<std::int32_t>(*turns);
    return {};
}

// "18, 35, 70 or 105": the thicknesses the estimates offer, as the window offers them too.
std::string copperRange() {
    std::string text;
    const std::size_t count = std::size(kKupferdicken);
    for (std::size_t i = 0; i < count; ++i) {
        // The first item gets no separator, the last gets " or " and the others a comma; a single
        // thickness would print alone.
        text += i == 0 ? "" : i + 1 == count ? " or " : ", ";
        text += Ganzzahl(kKupferdicken[i]);
    }
    return text;
}

std::string applyCopper(Aufruf& invocation, std::string_view option, std::string_view value) {
    const auto micrometres = wholeNumber(value);
    if (!micrometres) {
        return quoted(option, value) + ": not a whole number; allowed " + copperRange();
    }
    // Only the listed values are accepted; a thickness in between is refused and not rounded to
    // the nearest one.
    for (const int offered : kKupferdicken) {
        if (*micrometres == offered) {
            invocation.KupferUm = offered;
            return {};
        }
    }
    return quoted(option, value) + ": not an offered thickness; allowed " + copperRange();
}

std::string layersRange() {
    return "1 to " + Ganzzahl(kLagenHoechstzahl);
}

std::string applyLayers(Aufruf& invocation, std::string_view option, std::string_view value) {
    const auto layers = wholeNumber(value);
    if (!layers) {
        return quoted(option, value) + ": not a whole number; allowed " + layersRange();
    }
    if (*layers < 1 || *layers > kLagenHoechstzahl) {
        return quoted(option, value) + ": out of range; allowed " + layersRange();
    }
    // The range check above bounds the value, so the cast to int keeps it unchanged.
    invocation.Lagenoptionen.Lagen = static_cast<int>(*layers);
    return {};
}

std::string pad1Range() {
    return "inner or outer";
}

std::string applyPad1(Aufruf& invocation, std::string_view option, std::string_view value) {
    // Only the exact lowercase words are accepted.
    if (value != "inner" && value != "outer") {
        return quoted(option, value) + ": unknown end; allowed " + pad1Range();
    }
    invocation.Lagenoptionen.Pad1 = value == "inner" ? Pad1Ende::Innen : Pad1Ende::Aussen;
    return {};
}

std::string presetRange() {
    std::string text;
    const auto& vorlagen = Aufbauvorlagen();
    for (std::size_t i = 0; i < vorlagen.size(); ++i) {
        text += i == 0 ? "" : i + 1 == vorlagen.size() ? " or " : ", ";
        text += vorlagen[i].Name;
    }
    return text;
}

std::string applyPreset(Aufruf& invocation, std::string_view option, std::string_view value) {
    if (AufbauvorlageNamens(value) == nullptr) {
        return quoted(option, value) + ": unknown stack; allowed " + presetRange();
    }
    Lagenoptionen& l = invocation.Lagenoptionen;
    // A preset, a uniform gap and a list of thicknesses exclude one another. Each of their apply
    // functions clears the other two, so whichever is given last wins.
    l.Vorlage = std::string(value);
    l.LagenabstandMm.reset();
    l.DickenMm.reset();
    return {};
}

// A length in mm from a LEN as typed (mil unless it says mm), or the reason it is none.
std::optional<double> millimetres(std::string_view value, std::string& problem) {
    const Laengenlesung lesung = LaengeLesen(value);
    switch (lesung.Status) {
        case Lesestatus::KeineZahl:
            problem = "not a length (a decimal number with unit mil or mm, e.g. 0.2mm)";
            return std::nullopt;
        case Lesestatus::ZuVieleStellen:
            problem = "more than " + Ganzzahl(kHoechstStellen) + " digits";
            return std::nullopt;
        case Lesestatus::UnbekannteEinheit:
            problem = "unknown unit '" + lesung.Einheit + "' (mil or mm)";
            return std::nullopt;
        case Lesestatus::Gelesen:
            break;
    }
    // The mantissa is divided by ten once per decimal digit: a mantissa of 15 with two decimals
    // gives 0.15. The result is then multiplied by kMmJeMil if the length was typed in mil, and
    // the sign is applied last.
    double wert = static_cast<double>(lesung.Laenge.Mantisse);
    for (int i = 0; i < lesung.Laenge.Nachkommastellen; ++i) {
        wert /= 10;
    }
    if (lesung.Laenge.Einheit == Laengeneinheit::Mil) {
        wert *= kMmJeMil;
    }
    return lesung.Laenge.Negativ ? -wert : wert;
}

// Dielectric and via sizes: above zero, and no more than EAGLE's largest via (13.1 mm) or a
// board's worth of dielectric (10 mm).
constexpr double kDielektrikumHoechstMm = 10;
constexpr double kViaHoechstMm = 13.1;

// The smallest values are those of the stored float (the window's fields end there too): a
// thinner dielectric lets the layers touch in the arithmetic, a smaller drill is one no board
// house makes and gives a via of absurd resistance.
std::string gapRange() {
    return Festkomma(kDielektrikumMindestMm, 1, 3) + "mm up to 10mm";
}
std::string drillRange() {
    return Festkomma(kBohrungMindestMm, 1, 2) +
           "mm (the smallest laser-drilled microvia) up to 13.1mm, smaller than the pad";
}
std::string viaRange() {
    return "above 0 up to 13.1mm, the pad larger than the drill";
}
std::string distanceRange() {
    return "0 to 1000mm";
}
std::string offsetRange() {
    return "-1000mm to 1000mm";
}

// A length for a float of the stack, checked as it is stored: at least `mindest` (above 0 when
// that is 0) and at most `hoechst`.
std::optional<double> positiveMm(std::string_view option, std::string_view value, float mindest,
                                 double hoechst, std::string (*range)(), std::string& error) {
    std::string problem;
    const auto mm = millimetres(value, problem);
    if (!mm) {
        error = quoted(option, value) + ": " + problem + "; allowed " + range();
        return std::nullopt;
    }
    // The lower bounds are checked on the float that the stack stores, so a length that rounds to
    // 0 or below mindest when narrowed is refused even if the double was in range. The upper bound
    // is checked on the double.
    const float gespeichert = static_cast<float>(*mm);
    // !(gespeichert > 0) refuses zero and negative lengths even when mindest is 0.
    if (!(gespeichert > 0) || gespeichert < mindest || *mm > hoechst) {
        error = quoted(option, value) + ": out of range; allowed " + range();
        return std::nullopt;
    }
    return mm;
}

std::string applyGap(Aufruf& invocation, std::string_view option, std::string_view value) {
    std::string error;
    const auto mm =
        positiveMm(option, value, kDielektrikumMindestMm, kDielektrikumHoechstMm, gapRange, error);
    if (!mm) {
        return error;
    }
    Lagenoptionen& l = invocation.Lagenoptionen;
    // Besides the gap, this clears any preset and thickness list given before it.
    l.LagenabstandMm = *mm;
    l.Vorlage.reset();
    l.DickenMm.reset();
    return {};
}

// "d1,d2,…": millimetres without a unit, separated by commas.
std::string applyStack(Aufruf& invocation, std::string_view option, std::string_view value) {
    std::vector<double> dicken;
    std::string_view rest = value;
    while (true) {
        // Each comma-separated part is read on its own. An empty part, as in "0.2,,0.2" or after a
        // trailing comma, fails the unit test below.
        const auto komma = rest.find(',');
        const std::string_view teil = rest.substr(0, komma);
        std::string problem;
        const auto mm = millimetres(teil, problem);
        // A part that ends in a digit or a point carries no unit. One that ends in "mm" or "mil"
        // is refused, since the list is already in millimetres.
        const bool ohneEinheit =
            !teil.empty() && (teil.back() == '.' || (teil.back() >= '0' && teil.back() <= '9'));
        // Read as mil, since the numbers carry no unit; they are millimetres.
        const double dicke = mm ? *mm / kMmJeMil : 0;
        // "0.2", for example, reads as 0.2 mil, so mm is 0.2·kMmJeMil; dividing by kMmJeMil gives
        // back 0.2, now taken as millimetres.
        const float gespeichert = static_cast<float>(dicke);
        // As in positiveMm, the minimum is checked on the stored float and the maximum on the
        // double. The error names the offending part.
        if (!mm || !ohneEinheit || !(gespeichert >= kDielektrikumMindestMm) ||
            dicke > kDielektrikumHoechstMm) {
            return quoted(option, value) + ": '" + std::string(teil) +
                   "' is no thickness; give N-1 thicknesses in mm, each " + gapRange() +
                   ", separated by commas";
        }
        dicken.push_back(dicke);
        if (komma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(komma + 1);
    }
    Lagenoptionen& l = invocation.Lagenoptionen;
    // The count is not checked against --layers here; buildStack does that once both are known.
    l.DickenMm = std::move(dicken);
    l.Vorlage.reset();
    l.LagenabstandMm.reset();
    return {};
}

std::string applyInnerCopper(Aufruf& invocation, std::string_view option, std::string_view value) {
    // applyCopper is reused for its parsing and its message, but it writes KupferUm. The outer
    // copper is restored afterwards whether or not the value was good, so only InnenKupferUm can
    // change.
    const int vorher = invocation.KupferUm;
    std::string error = applyCopper(invocation, option, value);
    if (error.empty()) {
        invocation.Lagenoptionen.InnenKupferUm = invocation.KupferUm;
    }
    invocation.KupferUm = vorher;
    return error;
}

template <std::optional<double> Lagenoptionen::*target>
std::string applyVia(Aufruf& invocation, std::string_view option, std::string_view value) {
    // Drill and pad share this function. Only the drill has a lower bound above zero and its own
    // range text; the pad need only be above 0. That the pad is larger than the drill is checked
    // in buildStack, once both values are known.
    constexpr bool bohrung = target == &Lagenoptionen::BohrungMm;
    std::string error;
    const auto mm = positiveMm(option, value, bohrung ? kBohrungMindestMm : 0.0f, kViaHoechstMm,
                               bohrung ? drillRange : viaRange, error);
    if (!mm) {
        return error;
    }
    invocation.Lagenoptionen.*target = *mm;
    return {};
}

std::string boardRange() {
    return Festkomma(kPlatteMindestMm, 1, 3) + "mm up to 10mm, one layer only";
}
std::string permittivityRange() {
    return "a decimal number from 1 to 20, e.g. 3.48";
}
std::string maskRange() {
    return "0.001mm up to 1mm";
}

std::string applyBoardThickness(Aufruf& invocation, std::string_view option,
                                std::string_view value) {
    std::string error;
    const auto mm =
        positiveMm(option, value, kPlatteMindestMm, kPlatteHoechstMm, boardRange, error);
    if (!mm) {
        return error;
    }
    invocation.Platinenoptionen.DickeMm = *mm;
    return {};
}

std::string applyMaskThickness(Aufruf& invocation, std::string_view option,
                               std::string_view value) {
    std::string error;
    const auto mm =
        positiveMm(option, value, kLackMindestUm / 1000, kLackHoechstUm / 1000, maskRange, error);
    if (!mm) {
        return error;
    }
    invocation.Platinenoptionen.LackDickeUm = *mm * 1000;
    return {};
}

// Digits with at most one decimal point: from_chars alone would take "inf", "nan" and "1e3".
template <std::optional<double> Platinenoptionen::*target>
std::string applyPermittivity(Aufruf& invocation, std::string_view option, std::string_view value) {
    bool punkt = false;
    bool ziffer = false;
    for (const char c : value) {
        if (c == '.' && !punkt) {
            punkt = true;
        } else if (c >= '0' && c <= '9') {
            ziffer = true;
        } else {
            return quoted(option, value) + ": not a number; allowed " + permittivityRange();
        }
    }
    double eps = 0;
    const auto [ende, fehler] =
        std::from_chars(value.data(), value.data() + value.size(), eps, std::chars_format::fixed);
    // A value with no digit, such as ".", is refused. Overflow is still counted as a number here,
    // so that it can be reported as out of range below.
    if (!ziffer || (fehler != std::errc{} && fehler != std::errc::result_out_of_range) ||
        ende != value.data() + value.size()) {
        return quoted(option, value) + ": not a number; allowed " + permittivityRange();
    }
    // A value that overflows the double is reported as out of range, like any value outside
    // kEpsRMindest to kEpsRHoechst.
    if (fehler != std::errc{} || !(eps >= kEpsRMindest && eps <= kEpsRHoechst)) {
        return quoted(option, value) + ": out of range; allowed " + permittivityRange();
    }
    invocation.Platinenoptionen.*target = eps;
    return {};
}

// The board from its options, over what a design file set.
std::string buildBoard(Aufruf& invocation) {
    const Platinenoptionen& b = invocation.Platinenoptionen;
    Leiterplatte& p = invocation.Platte;
    // Only options that were given change the board, which may come from a design file; unset
    // options leave its values.
    if (b.DickeMm) {
        // invocation.Aufbau is already built here, because KommandozeileLesen runs buildStack
        // before buildBoard.
        if (invocation.Aufbau.Lagen > 1) {
            return "--board-thickness is a one-layer coil's board; a stack's is its dielectric "
                   "(--layer-gap, --stack-mm)";
        }
        p.DickeMm = static_cast<float>(*b.DickeMm);
    }
    // --no-mask together with a mask property is refused, whatever their order on the line.
    if (b.OhneLack && (b.LackEpsR || b.LackDickeUm)) {
        return std::string(b.LackEpsR ? "--mask-er" : "--mask-thickness") +
               " describes the mask that --no-mask leaves out";
    }
    if (b.EpsR) {
        p.EpsR = static_cast<float>(*b.EpsR);
    }
    if (b.OhneLack) {
        p.Lack = false;
    }
    // A mask described after a design file without one puts it back on.
    if (b.LackEpsR || b.LackDickeUm) {
        p.Lack = true;
    }
    if (b.LackEpsR) {
        p.LackEpsR = static_cast<float>(*b.LackEpsR);
    }
    if (b.LackDickeUm) {
        p.LackDickeUm = static_cast<float>(*b.LackDickeUm);
    }
    return {};
}

std::string applyPartner(Aufruf& invocation, std::string_view option, std::string_view value) {
    // Only an empty value is refused here; whether a design file can be read is checked in
    // buildStack.
    if (value.empty()) {
        return quoted(option, value) + ": give copy, or a design file";
    }
    invocation.Partneroptionen.Partner = std::string(value);
    return {};
}

std::string applyDistance(Aufruf& invocation, std::string_view option, std::string_view value) {
    std::string problem;
    const auto mm = millimetres(value, problem);
    if (!mm) {
        return quoted(option, value) + ": " + problem + "; allowed " + distanceRange();
    }
    // A distance of 0 passes this check; whether the partner then overlaps this coil is judged in
    // buildStack through PartnerUeberdeckt.
    if (*mm < 0 || *mm > 1000) {
        return quoted(option, value) + ": out of range; allowed " + distanceRange();
    }
    invocation.Partneroptionen.AbstandMm = *mm;
    return {};
}

template <double Partneroptionen::*target>
std::string applyOffset(Aufruf& invocation, std::string_view option, std::string_view value) {
    std::string problem;
    const auto mm = millimetres(value, problem);
    if (!mm) {
        return quoted(option, value) + ": " + problem + "; allowed " + offsetRange();
    }
    if (*mm < -1000 || *mm > 1000) {
        return quoted(option, value) + ": out of range; allowed " + offsetRange();
    }
    invocation.Partneroptionen.*target = *mm;
    return {};
}

std::string applyOutput(Aufruf& invocation, const Ausgabeformat& format, std::string_view option,
                        std::string_view value) {
    if (value.empty()) {
        return quoted(option, value) + ": no file name; give a file, or - for standard output";
    }
    // Outputs are keyed by format name, so giving one format twice keeps the last file. Clashes
    // between different formats are checked in checkOutputs.
    invocation.Ziele.insert_or_assign(std::string(format.Name), std::string(value));
    return {};
}

// A length as typed, in mil, without snapping: a bound, not a coil value.
std::optional<double> grenzeMil(std::string_view value) {
    const Laengenlesung l = LaengeLesen(value);
    // Negative and zero lengths are no bounds, and neither is any reading that failed.
    if (l.Status != Lesestatus::Gelesen || l.Laenge.Negativ || l.Laenge.Mantisse == 0) {
        return std::nullopt;
    }
    // One division by an exact power of ten, so that 208.3333 is the double nearest to it
    // (dividing by 10 digit by digit gave 208.33329999999995, which the messages print).
    double zehnerpotenz = 1;
    for (int i = 0; i < l.Laenge.Nachkommastellen; ++i) {
        zehnerpotenz *= 10;
    }
    const double x = static_cast<double>(l.Laenge.Mantisse) / zehnerpotenz;
    // A length typed in millimetres becomes mil by one division by kMmJeMil.
    return l.Laenge.Einheit == Laengeneinheit::Millimeter ? x / kMmJeMil : x;
}

template <std::optional<double> Designwunsch::*feld>
std::string applyBound(Aufruf& invocation, std::string_view option, std::string_view value) {
    const std::optional<double> mil = grenzeMil(value);
    if (!mil) {
        return quoted(option, value) + ": not a positive length; e.g. 25mm or 500mil";
    }
    // The bound is stored unsnapped; designPruefen moves it into the request and compares it with
    // the grids.
    invocation.Wunsch.*feld = mil;
    return {};
}

template <std::optional<double> Designwunsch::*feld>
std::string applyQuantity(Aufruf& invocation, std::string_view option, std::string_view value) {
    // The unit is chosen from the field at compile time: H for the inductance, Hz for the
    // frequency and F for any other field, which here is the capacitance.
    static constexpr std::string_view einheit = feld == &Designwunsch::Induktivitaet ? "H"
                                                : feld == &Designwunsch::Frequenz    ? "Hz"
                                                                                     : "F";
    const std::optional<double> wert = GroesseLesen(value, einheit);
    if (!wert) {
        return quoted(option, value) + ": not a positive value in " + std::string(einheit) +
               " (with an optional prefix p, n, u, m, k, M) within the range of a double, e.g. "
               "10u" +
               std::string(einheit);
    }
    invocation.Wunsch.*feld = wert;
    return {};
}

// The inductance's tolerance. Below 0.5 % the band is narrower than the estimate's own
// uncertainty, and steps of the start radius may step over it; above 50 % it is no target.
constexpr double kToleranzMin = 0.005;
constexpr double kToleranzMax = 0.5;

std::string toleranceRange() {
    return "0.5% to 50%, a percentage such as 2% or 0.75%";
}

std::string applyTolerance(Aufruf& invocation, std::string_view option, std::string_view value) {
    const auto bad = [&](const char* problem) {
        return quoted(option, value) + ": " + problem + "; allowed " + toleranceRange();
    };
    // "2%", for example, leaves the number "2", which gives prozent 2 and anteil 0.02, inside
    // 0.005 to 0.5. "0.4%" gives 0.004 and is out of range.
    if (!value.ends_with('%')) {
        return bad("not a percentage");
    }
    const std::string_view zahl = value.substr(0, value.size() - 1);
    // Digits with at most one decimal point: from_chars alone would take "inf" and "nan".
    bool punkt = false;
    bool ziffer = false;
    for (const char c : zahl) {
        if (c == '.' && !punkt) {
            punkt = true;
        } else if (c >= '0' && c <= '9') {
            ziffer = true;
        } else {
            return bad("not a percentage");
        }
    }
    double prozent = 0;
    const auto [ende, fehler] =
        std::from_chars(zahl.data(), zahl.data() + zahl.size(), prozent, std::chars_format::fixed);
    // Unlike the permittivity, a number that overflows the double is refused here as not a
    // percentage.
    if (!ziffer || fehler != std::errc{} || ende != zahl.data() + zahl.size()) {
        return bad("not a percentage");
    }
    const double anteil = prozent / 100;
    if (!(anteil >= kToleranzMin && anteil <= kToleranzMax)) {
        return bad("out of range");
    }
    invocation.Wunsch.Toleranz = anteil;
    return {};
}

std::string applyRules(Aufruf& invocation, std::string_view option, std::string_view value) {
    // Any text FertigungsregelVon cannot read is refused with the list of named and written-out
    // forms.
    const std::optional<Fertigungsregel> regel = FertigungsregelVon(std::string(value));
    if (!regel) {
        return quoted(option, value) +
               ": unknown rule; allowed 6/6mil, 5/5mil, 4/4mil, 3.5/3.5mil, or width/gap or "
               "width/gap/annular ring/drill in mil or mm (e.g. 6/6/5/12mil)";
    }
    invocation.Wunsch.Regel = regel;
    return {};
}

std::string applyShape(Aufruf& invocation, std::string_view option, std::string_view value) {
    struct Name {
        std::string_view name;
        Entwurfsform form;
    };
    // Only exact lowercase names are accepted, and "any" maps to Beliebig.
    static constexpr Name kFormen[] = {{"round", Entwurfsform::Rund},
                                       {"square", Entwurfsform::Quadratisch},
                                       {"oval", Entwurfsform::Oval},
                                       {"rectangular", Entwurfsform::Rechteckig},
                                       {"any", Entwurfsform::Beliebig}};
    for (const Name& n : kFormen) {
        if (value == n.name) {
            invocation.Wunsch.Form = n.form;
            return {};
        }
    }
    return quoted(option, value) + ": unknown shape; allowed round, square, oval, rectangular, any";
}

// The design request from the options, or an error line.
std::string designPruefen(Aufruf& invocation) {
    const Designwunsch& w = invocation.Wunsch;
    // Without an inductance or frequency target there is no design request. Size, width, gap,
    // capacitance and tolerance are then refused as orphans, while --rules and --shape are not.
    const bool ziel = w.Induktivitaet || w.Frequenz;
    if (!ziel) {
        // The rules alone are checked on the coil as it is.
        if (w.Kapazitaet || w.GroesseMil || w.XMil || w.YMil || w.BreiteMil || w.AbstandMil ||
            w.Toleranz) {
            return "design options need --target-inductance or --target-frequency";
        }
        return {};
    }
    if (w.Induktivitaet && w.Frequenz) {
        return "--target-inductance and --target-frequency both set; give one";
    }
    // A frequency needs a capacitance and a capacitance needs a frequency. Because inductance and
    // frequency cannot both be set by now, a capacitance given beside an inductance also fails
    // here.
    if (w.Frequenz.has_value() != w.Kapazitaet.has_value()) {
        return "--target-frequency and --capacitance go together";
    }
    Entwurfsanfrage a;
    a.Induktivitaet =
        w.Induktivitaet ? *w.Induktivitaet : InduktivitaetFuerResonanz(*w.Frequenz, *w.Kapazitaet);
    // An inductance derived from extreme frequency and capacitance values can overflow or
    // underflow. isnormal refuses zero, subnormal, infinite and NaN results.
    if (!std::isnormal(a.Induktivitaet)) {
        return "--target-frequency and --capacitance ask for an inductance beyond the range of a "
               "double";
    }
    // --max-size sets both sides. --max-x and --max-y are applied after it, so either one
    // overrides it whatever the order on the line.
    if (w.GroesseMil) {
        a.MaxXMil = a.MaxYMil = *w.GroesseMil;
    }
    if (w.XMil) {
        a.MaxXMil = *w.XMil;
    }
    if (w.YMil) {
        a.MaxYMil = *w.YMil;
    }
    // A side that is not above zero after these assignments means no space was given.
    if (a.MaxXMil <= 0 || a.MaxYMil <= 0) {
        return "a design needs the space: --max-size LEN, or --max-x LEN and --max-y LEN";
    }
    // A named rule is applied first; then --min-width and --min-gap override its width and gap.
    if (w.Regel) {
        a.Regel = *w.Regel;
    }
    if (w.BreiteMil) {
        a.Regel.BreiteMil = *w.BreiteMil;
    }
    if (w.AbstandMil) {
        a.Regel.AbstandMil = *w.AbstandMil;
    }
    // Rules no coil of the window can keep are refused here, as a size no coil needs is not:
    // the search would only answer that nothing fits, however large the space.
    const auto groesster = [](Wert wert) {
        const Schrittraster& raster = RasterVon(wert);
        return 0.1 * static_cast<double>(WertAn(raster, Schrittzahl(raster) - 1));
    };
    const double breitester = groesster(Wert::Bahnbreite);
    const double weitester = groesster(Wert::Schrittweite);
    if (a.Regel.BreiteMil > breitester) {
        return "--min-width " + Festkomma(a.Regel.BreiteMil, 1, 4) +
               "mil: wider than the widest track, " + Festkomma(breitester, 1, 4) + "mil";
    }
    // The pitch runs centre to centre, so width plus gap must stay below the largest pitch: 6 + 6
    // = 12 mil, for example, needs a largest pitch above 12 mil.
    if (a.Regel.BreiteMil + a.Regel.AbstandMil >= weitester) {
        return "--min-width and --min-gap: " + Festkomma(a.Regel.BreiteMil, 1, 4) + "mil + " +
               Festkomma(a.Regel.AbstandMil, 1, 4) + "mil leave no pitch up to the largest, " +
               Festkomma(weitester, 1, 4) + "mil";
    }
    if (w.Toleranz) {
        a.Toleranz = *w.Toleranz;
    }
    a.Form = w.Form;
    // Copper, stack and working frequency come from the other options. The stack is already built,
    // since buildStack runs before designPruefen.
    a.KupferUm = invocation.KupferUm;
    a.Aufbau = invocation.Aufbau;
    a.Arbeitsfrequenz = invocation.Frequenz;
    invocation.Entwurf = a;
    return {};
}

// The whole coil from a design file, as far as the options before it set it; options after it
// change it further.
std::string applyDesign(Aufruf& invocation, std::string_view option, std::string_view value) {
    if (value.empty()) {
        return quoted(option, value) + ": no file name";
    }
    // The file is read at once, so an unreadable design fails at its place on the line.
    const Entwurfslesung lesung = EntwurfsdateiLesen(std::string(value));
    if (!lesung.Entwurf) {
        return quoted(option, value) + ": " + lesung.Fehler;
    }
    invocation.Spule = SpuleAusEntwurf(*lesung.Entwurf);
    // The design's stack replaces the layer options before it, as its coil replaces theirs; a
    // version 1 design is one layer. The outer copper is the one the estimates use.
    const Lagenaufbau& a = lesung.Entwurf->Aufbau;
    // A fresh Lagenoptionen means that, for a one-layer design, every layer option before --design
    // is dropped. Layer options after it still apply, because buildStack runs only after parsing.
    Lagenoptionen l;
    if (a.Lagen > 1) {
        l.Lagen = a.Lagen;
        l.DickenMm.emplace(a.DielektrikumMm.begin(), a.DielektrikumMm.end());
        l.InnenKupferUm = a.InnenKupferUm;
        l.Parallel = a.Schaltung == Verschaltung::Parallel;
        l.Pad1 = a.Pad1;
        l.BohrungMm = a.BohrungMm;
        l.ViaPadMm = a.ViaPadMm;
        l.HuelseUm = a.HuelseUm;
        // Only a multi-layer design sets the outer copper; a one-layer design keeps the
        // --copper-um given before it.
        invocation.KupferUm = a.AussenKupferUm;
    }
    invocation.Lagenoptionen = std::move(l);
    // Its board too replaces the board options before it; those after it change it.
    invocation.Platte = lesung.Entwurf->Platte;
    // Board options before --design are cleared, so buildBoard applies only those that follow it.
    invocation.Platinenoptionen = {};
    return {};
}

std::string frequencyRange() {
    return "above 0 up to 1000 MHz, with unit Hz, kHz or MHz (e.g. 13.56MHz)";
}

std::string applyFrequency(Aufruf& invocation, std::string_view option, std::string_view value) {
    // FrequenzLesen decides both the syntax and the range; any failure gets the same message.
    const auto hertz = FrequenzLesen(value);
    if (!hertz) {
        return quoted(option, value) + ": not a frequency; allowed " + frequencyRange();
    }
    invocation.Frequenz = *hertz;
    return {};
}

constexpr int kSweepPointsMax = 10000;

std::string sweepRange() {
    return "F1:F2:N, F1 < F2 frequencies as for --frequency, N from 2 to " +
           Ganzzahl(kSweepPointsMax);
}

std::string applySweep(Aufruf& invocation, std::string_view option, std::string_view value) {
    const auto bad = [&] {
        return quoted(option, value) + ": not a sweep; allowed " + sweepRange();
    };
    // Only the first two colons split the value: "10kHz:10MHz:50" gives from, to and 50 points. A
    // third colon stays in N and makes wholeNumber fail.
    const auto first = value.find(':');
    const auto second = first == std::string_view::npos ? first : value.find(':', first + 1);
    if (second == std::string_view::npos) {
        return bad();
    }
    const auto from = FrequenzLesen(value.substr(0, first));
    const auto to = FrequenzLesen(value.substr(first + 1, second - first - 1));
    const auto points = wholeNumber(value.substr(second + 1));
    // The point count is compared in 64 bits before it is cast to int.
    if (!from || !to || !points || !(*from < *to) || *points < 2 || *points > kSweepPointsMax) {
        return bad();
    }
    invocation.Durchlauf = Frequenzdurchlauf{*from, *to, static_cast<int>(*points)};
    return {};
}

// A side holds this many sheets at most: coil, adhesive, ferrite, shield and a housing are five.
constexpr std::size_t kSchichtenHoechstzahl = 8;

std::string sheetRange() {
    return "ferrite:GAP,T,mu=RE[-IMj], plate:GAP,T,METAL or ground:GAP,T";
}

// Each sheet is judged as it is added, so that the reason names it in its place on its side.
template <bool Oben>
std::string applySheet(Aufruf& invocation, std::string_view option, std::string_view value) {
    const Schichtlesung lesung = SchichtLesen(value);
    if (!lesung.Gelesen) {
        return quoted(option, value) + ": " + lesung.Problem;
    }
    // The template argument selects the side, so --above and --below share one body.
    std::vector<Schicht>& seite = Oben ? invocation.Schichten.Oben : invocation.Schichten.Unten;
    // The count is checked before the sheet is added, so a side never holds more than
    // kSchichtenHoechstzahl sheets.
    if (seite.size() >= kSchichtenHoechstzahl) {
        return quoted(option, value) + ": more than " +
               Ganzzahl(static_cast<std::int64_t>(kSchichtenHoechstzahl)) + " sheets on one side";
    }
    // The sheet is added first so that UmgebungPruefen judges the surroundings with it. On an
    // error it is removed again, leaving the invocation as it was before this option.
    seite.push_back(*lesung.Gelesen);
    if (const auto fehler = UmgebungPruefen(invocation.Schichten)) {
        seite.pop_back();
        return quoted(option, value) + ": " + UmgebungsfehlerText(*fehler);
    }
    return {};
}

std::string applyTargetPlate(Aufruf& invocation, std::string_view option, std::string_view value) {
    const Schichtlesung lesung = ZielplatteLesen(value);
    if (!lesung.Gelesen) {
        return quoted(option, value) + ": " + lesung.Problem;
    }
    // Its thickness judged at a gap any sweep may have.
    Schicht probe = *lesung.Gelesen;
    // Only the probe's gap is set to 1 mm for this check; the plate that is stored keeps the
    // values it was read with. The probe is judged alone, without the invocation's other sheets.
    probe.AbstandM = 1e-3;
    if (const auto fehler = UmgebungPruefen(Umgebung{{}, {probe}})) {
        return quoted(option, value) + ": " + UmgebungsfehlerText(*fehler);
    }
    invocation.Zielplatte = lesung.Gelesen;
    return {};
}

constexpr int kZielpunkteHoechstzahl = 1000;

std::string targetSweepRange() {
    return "D1:D2:N, gaps 0 < D1 < D2 <= 1000mm as for --below, N from 2 to " +
           Ganzzahl(kZielpunkteHoechstzahl);
}

std::string applyTargetSweep(Aufruf& invocation, std::string_view option, std::string_view value) {
    const auto first = value.find(':');
    const auto second = first == std::string_view::npos ? first : value.find(':', first + 1);
    const auto bad = [&] {
        return quoted(option, value) + ": not a target sweep; allowed " + targetSweepRange();
    };
    if (second == std::string_view::npos) {
        return bad();
    }
    const auto von = SchichtlaengeLesen(value.substr(0, first));
    const auto bis = SchichtlaengeLesen(value.substr(first + 1, second - first - 1));
    const auto punkte = wholeNumber(value.substr(second + 1));
    // The upper bound of 1 matches the 1000 mm of the range text, so the lengths compared here are
    // in metres.
    if (!von || !bis || !punkte || !(*von > 0 && *von < *bis && *bis <= 1) || *punkte < 2 ||
        *punkte > kZielpunkteHoechstzahl) {
        return bad();
    }
    invocation.Zielverlauf = Zieldurchlauf{*von, *bis, static_cast<int>(*punkte)};
    return {};
}

// A file format's line: its names and help are the format's.
OptionEntry output(std::string_view name) {
    const Ausgabeformat& format = *AusgabeformatNamens(name);
    // range and apply stay null; KommandozeileLesen sees format and calls applyOutput instead. The
    // name must be a known format, because the result of the lookup is dereferenced without a
    // check.
    return {format.Option, format.Kurzoption, "FILE", format.Hilfe, nullptr, nullptr, &format};
}

// The order is the order of the usage text.
const OptionEntry kOptions[] = {
    {"--start-radius", "", "LEN", "start radius          (default 200mil)",
     lengthRange<Wert::Startradius>, applyLength<Wert::Startradius>},
    {"--pitch", "", "LEN", "track centre to centre (default: the window's default pitch)",
     lengthRange<Wert::Schrittweite>, applyLength<Wert::Schrittweite>},
    {"--width", "", "LEN", "track width           (default: the window's default width)",
     lengthRange<Wert::Bahnbreite>, applyLength<Wert::Bahnbreite>},
    {"--straight", "", "LEN", "straight length       (default 0)", lengthRange<Wert::Steglaenge>,
     applyLength<Wert::Steglaenge>},
    {"--turns", "", "N", "number of turns       (default 5)", turnsRange, applyTurns},
    {"--round", "", "", "round or oval coil    (default square or rectangular)", nullptr,
     [](Aufruf& i, std::string_view, std::string_view) {
         // A switch ignores option and value. KommandozeileLesen has already refused a value
         // attached with "=", and repeating a switch changes nothing.
         i.Spule.Rund = true;
         return std::string();
     }},
    {"--ccw", "", "", "counter-clockwise     (default clockwise)", nullptr,
     [](Aufruf& i, std::string_view, std::string_view) {
         i.Spule.Linksdrehend = true;
         return std::string();
     }},
    {"--top", "", "", "component side, layer Top (default solder side, layer Bottom)", nullptr,
     [](Aufruf& i, std::string_view, std::string_view) {
         i.Spule.Loetseite = false;
         return std::string();
     }},
    {"--mm", "", "", "show values and results in mm / m / cm (default mil / inch)", nullptr,
     [](Aufruf& i, std::string_view, std::string_view) {
         i.Spule.Millimeter = true;
         return std::string();
     }},
    {"--copper-um", "", "N", "copper thickness in µm for the resistance (default 35)", copperRange,
     applyCopper},
    output("script"),
    output("footprint"),
    {"--no-keepout", "", "", "footprint without the rule area that keeps pours off the coil",
     nullptr,
     [](Aufruf& i, std::string_view, std::string_view) {
         // The other switches work the same way: each sets one flag, and buildBoard later checks
         // --no-mask against the mask options.
         i.Sperrflaeche = false;
         return std::string();
     }},
    output("picture"),
    output("dxf"),
    {"--target-inductance", "", "L", "design: the inductance wanted, e.g. 10uH", nullptr,
     applyQuantity<&Designwunsch::Induktivitaet>},
    {"--tolerance", "", "P", "design: its tolerance either way (default 2%)", toleranceRange,
     applyTolerance},
    {"--target-frequency", "", "F", "design: resonance wanted with --capacitance, e.g. 13.56MHz",
     nullptr, applyQuantity<&Designwunsch::Frequenz>},
    {"--capacitance", "", "C", "design: the capacitance it resonates with, e.g. 100pF", nullptr,
     applyQuantity<&Designwunsch::Kapazitaet>},
    {"--max-size", "", "LEN", "design: largest outer size in x and y", nullptr,
     applyBound<&Designwunsch::GroesseMil>},
    {"--max-x", "", "LEN", "design: largest outer size in x (--max-y in y)", nullptr,
     applyBound<&Designwunsch::XMil>},
    {"--max-y", "", "LEN", "", nullptr, applyBound<&Designwunsch::YMil>},
    {"--min-width", "", "LEN", "design: smallest track width (default 6mil; --min-gap gap)",
     nullptr, applyBound<&Designwunsch::BreiteMil>},
    {"--min-gap", "", "LEN", "", nullptr, applyBound<&Designwunsch::AbstandMil>},
    {"--rules", "", "RULE", "board rules, for the design and a warning: 6/6mil, W/G/RING/DRILL",
     nullptr, applyRules},
    {"--shape", "", "SHAPE", "design: round, square, oval, rectangular or any (default)", nullptr,
     applyShape},
    {"--design", "", "FILE",
     "read the coil from a design file (.flachwickel); later options change it", nullptr,
     applyDesign},
    output("design"),
    {"--json", "", "", "print the values, results, estimates and files as one JSON object", nullptr,
     [](Aufruf& i, std::string_view, std::string_view) {
         i.Json = true;
         return std::string();
     }},
    {"--frequency", "", "F", "R, L and Q at F, winding capacitance, self-resonance", frequencyRange,
     applyFrequency},
    {"--sweep", "", "F1:F2:N", "CSV of R, L, Q and |Z| at N log-spaced frequencies to stdout",
     sweepRange, applySweep},
    {"--below", "", "SHEET", "a sheet below the coil; repeat for the next one outwards", sheetRange,
     applySheet<false>},
    {"--above", "", "SHEET", "a sheet above the coil; repeat for the next one outwards", nullptr,
     applySheet<true>},
    {"--target", "", "METAL,T", "a metal plate above the coil for --target-sweep", nullptr,
     applyTargetPlate},
    {"--target-sweep", "", "D1:D2:N", "CSV of R, L, Q, dL/dd at N target gaps to stdout",
     targetSweepRange, applyTargetSweep},
    output("spice"),
    // --help and --version share one usage line.
    {"--help", "-h", "", "usage;   --version   version", nullptr,
     [](Aufruf& i, std::string_view, std::string_view) {
         // A changed Aufgabe ends parsing right after this option. Later arguments, even bad ones,
         // are not read, and no cross-option check runs.
         i.Aufgabe = Aufgabe::Hilfe;
         return std::string();
     }},
    {"--version", "", "", "", nullptr,
     [](Aufruf& i, std::string_view, std::string_view) {
         i.Aufgabe = Aufgabe::Version;
         return std::string();
     }},
    // Layers and coupling, a block of their own in the usage text.
    {"--layers", "", "N", "copper layers of the coil (default 1)", layersRange, applyLayers},
    {"--stack", "", "PRESET", "board stack: 2x1.6, 4x1.6 or 6x1.6", presetRange, applyPreset},
    {"--layer-gap", "", "LEN", "the same dielectric between all layers, surface to surface",
     gapRange, applyGap},
    {"--stack-mm", "", "LIST", "the N-1 dielectric thicknesses in mm, e.g. \"0.2,1.065,0.2\"",
     nullptr, applyStack},
    {"--inner-copper-um", "", "N", "copper of the inner layers in µm (default: the stack's)",
     copperRange, applyInnerCopper},
    {"--parallel", "", "", "layers in parallel (default in series)", nullptr,
     [](Aufruf& i, std::string_view, std::string_view) {
         // Only the connection is stored here; buildStack turns it into the stack's Verschaltung.
         i.Lagenoptionen.Parallel = true;
         return std::string();
     }},
    {"--pad1", "", "END", "pad 1 at layer 1's inner or outer end (default: outer for even N)",
     pad1Range, applyPad1},
    {"--via-drill", "", "LEN", "via drill (default 0.3mm)", drillRange,
     applyVia<&Lagenoptionen::BohrungMm>},
    {"--via-pad", "", "LEN", "via pad diameter (default 0.6mm)", nullptr,
     applyVia<&Lagenoptionen::ViaPadMm>},
    {"--board-thickness", "", "LEN", "board under a one-layer coil (default 1.6mm)", boardRange,
     applyBoardThickness},
    {"--board-er", "", "X", "the board's relative permittivity (default 4.5, FR-4)",
     permittivityRange, applyPermittivity<&Platinenoptionen::EpsR>},
    {"--no-mask", "", "", "no solder mask (default: one 20 µm over the copper)", nullptr,
     [](Aufruf& i, std::string_view, std::string_view) {
         i.Platinenoptionen.OhneLack = true;
         return std::string();
     }},
    {"--mask-er", "", "X", "the mask's relative permittivity (default 3.5)", nullptr,
     applyPermittivity<&Platinenoptionen::LackEpsR>},
    {"--mask-thickness", "", "LEN", "the mask over the copper (default 0.02mm)", maskRange,
     applyMaskThickness},
    {"--partner", "", "FILE", "partner coil for the coupling: copy, or a design file", nullptr,
     applyPartner},
    {"--distance", "", "LEN", "partner's first copper layer from ours, mid-plane to mid-plane",
     distanceRange, applyDistance},
    {"--offset-x", "", "LEN", "partner's centre beside ours across x (default 0)", offsetRange,
     applyOffset<&Partneroptionen::VersatzXMm>},
    {"--offset-y", "", "LEN", "partner's centre beside ours across y (default 0)", nullptr,
     applyOffset<&Partneroptionen::VersatzYMm>},
    {"--partner-flipped", "", "", "partner turned over (default facing the same way)", nullptr,
     [](Aufruf& i, std::string_view, std::string_view) {
         i.Partneroptionen.Gewendet = true;
         return std::string();
     }},
};

// The table, and a format it does not place after the last file option: every format of the
// list is an option.
const std::vector<OptionEntry>& optionTable() {
    // Built once on the first call from kOptions, and the same table is used for parsing and for
    // the usage text.
    static const std::vector<OptionEntry> table = [] {
        std::vector<OptionEntry> t(std::begin(kOptions), std::end(kOptions));
        const auto placed = [&](const Ausgabeformat* format) {
            return std::ranges::any_of(t, [&](const OptionEntry& e) { return e.format == format; });
        };
        for (const Ausgabeformat* format : Ausgabeformate()) {
            if (!placed(format)) {
                // A format that kOptions lacks is inserted right after the last row with a format,
                // so it joins the output options in the usage text. Several missing formats keep
                // the list's order, each going after the one inserted before it. Without any
                // format row it would go to the front.
                const auto last = std::ranges::find_if(
                    t.rbegin(), t.rend(), [](const OptionEntry& e) { return e.format != nullptr; });
                t.insert(last.base(), output(format->Name));
            }
        }
        return t;
    }();
    return table;
}

const OptionEntry* findOption(std::string_view name) {
    for (const OptionEntry& entry : optionTable()) {
        // Search runs in table order. Empty short names are skipped, so an empty argument never
        // matches a row.
        if (name == entry.name || (!entry.shortName.empty() && name == entry.shortName)) {
            return &entry;
        }
    }
    return nullptr;
}

// Two outputs cannot share standard output, and two files of the same name would leave only
// the last one written. (Different spellings of one file are found in the file system, before
// the first write.)
std::string checkOutputs(const Aufruf& invocation) {
    struct Output {
        std::string_view option;
        const std::string& target;
    };
    // In the order of the list, so that the message names the earlier one first.
    std::vector<Output> outputs;
    for (const Ausgabeformat* format : Ausgabeformate()) {
        if (const auto ziel = invocation.Ziele.find(format->Name); ziel != invocation.Ziele.end()) {
            outputs.push_back({format->Option, ziel->second});
        }
    }
    // The --sweep and --target-sweep tables go to standard output, so no file output may be "-"
    // beside them. umgebungPruefen refuses the two tables together.
    if (invocation.Durchlauf || invocation.Zielverlauf) {
        const std::string tabelle = invocation.Durchlauf ? "--sweep" : "--target-sweep";
        for (const Output& output : outputs) {
            if (output.target == "-") {
                return std::string(output.option) + " and " + tabelle +
                       " both write to standard output; only one output can";
            }
        }
    }
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            const Output& a = outputs[i];
            const Output& b = outputs[j];
            // Here a pair clashes only if spelled identically: script and picture both given as
            // "-", for example, get the standard-output message.
            if (a.target != b.target) {
                continue;
            }
            const std::string both = std::string(a.option) + " and " + std::string(b.option);
            if (a.target == "-") {
                return both + " both write to standard output ('-'); only one output can";
            }
            return both + " both write to '" + a.target + "'; give each its own file";
        }
    }
    return {};
}

// The stack from the layer options: a preset as it is; otherwise the layers asked for (one when
// none) on a uniform gap, the thicknesses given, or the preset of that count, or else a 1.6 mm
// board with equal dielectric. The outer copper is --copper-um; the inner copper is
// --inner-copper-um, else the preset's, else the outer one's.
std::string buildStack(Aufruf& invocation) {
    const Lagenoptionen& l = invocation.Lagenoptionen;
    Lagenaufbau aufbau;
    // A name that matches no preset counts as none; applyPreset has already refused unknown names.
    const Aufbauvorlage* vorlage = l.Vorlage ? AufbauvorlageNamens(*l.Vorlage) : nullptr;
    if (vorlage != nullptr) {
        // A --layers count that differs from the preset's layer count is refused, and the message
        // names both counts.
        if (l.Lagen && *l.Lagen != vorlage->Lagen) {
            return "--layers " + Ganzzahl(*l.Lagen) + " and --stack " + *l.Vorlage +
                   " disagree; that stack has " + Ganzzahl(vorlage->Lagen) + " layers";
        }
        aufbau = AufbauAusVorlage(*vorlage);
    } else {
        // Without --layers the count is 1, so --stack-mm then needs zero thicknesses.
        const int n = l.Lagen.value_or(1);
        if (l.DickenMm) {
            if (static_cast<int>(l.DickenMm->size()) != n - 1) {
                return "--stack-mm gives " + Ganzzahl(static_cast<long>(l.DickenMm->size())) +
                       " thicknesses; " + Ganzzahl(n) + " layers need " + Ganzzahl(n - 1);
            }
            // The stack is built with gap 0, and then each gap is overwritten from the list, which
            // now holds exactly n-1 values.
            aufbau = GleichmaessigerAufbau(n, 0, invocation.KupferUm, invocation.KupferUm);
            for (std::size_t i = 0; i < l.DickenMm->size(); ++i) {
                aufbau.DielektrikumMm[i] = static_cast<float>((*l.DickenMm)[i]);
            }
        } else if (l.LagenabstandMm) {
            aufbau = GleichmaessigerAufbau(n, static_cast<float>(*l.LagenabstandMm),
                                           invocation.KupferUm, invocation.KupferUm);
        } else {
            // With neither a list nor a gap, AufbauFuerLagen supplies the stack for n layers.
            aufbau = AufbauFuerLagen(n, invocation.KupferUm);
        }
    }
    // The outer copper is always --copper-um, even over a preset; inner copper changes only if
    // --inner-copper-um or a design file gave it.
    aufbau.AussenKupferUm = invocation.KupferUm;
    if (l.InnenKupferUm) {
        aufbau.InnenKupferUm = *l.InnenKupferUm;
    }
    aufbau.Schaltung = l.Parallel ? Verschaltung::Parallel : Verschaltung::Reihe;
    aufbau.Pad1 = l.Pad1;
    if (l.BohrungMm) {
        aufbau.BohrungMm = static_cast<float>(*l.BohrungMm);
    }
    if (l.ViaPadMm) {
        aufbau.ViaPadMm = static_cast<float>(*l.ViaPadMm);
    }
    if (l.HuelseUm) {
        aufbau.HuelseUm = *l.HuelseUm;
    }
    // A design file's stack comes here without the options' checks.
    if (!(aufbau.BohrungMm >= kBohrungMindestMm)) {
        return "the via drill (" + Festkomma(aufbau.BohrungMm, 1, 3) + "mm) is below " +
               Festkomma(kBohrungMindestMm, 1, 2) + "mm, the smallest laser-drilled microvia";
    }
    // !(x >= min) also refuses a NaN thickness that a design file might carry.
    for (const float dicke : aufbau.DielektrikumMm) {
        if (!(dicke >= kDielektrikumMindestMm)) {
            return "a dielectric of the stack (" + Festkomma(dicke, 1, 4) + "mm) is below " +
                   Festkomma(kDielektrikumMindestMm, 1, 3) + "mm; the layers would touch";
        }
    }
    // Drill and pad are compared only here, because either may come from an option, a design file
    // or the defaults.
    if (!(aufbau.ViaPadMm > aufbau.BohrungMm)) {
        return "the via pad (" + Festkomma(aufbau.ViaPadMm, 1, 3) +
               "mm) must be larger than its drill (" + Festkomma(aufbau.BohrungMm, 1, 3) + "mm)";
    }
    const Partneroptionen p = invocation.Partneroptionen;
    // Placement options given without a partner are refused.
    if (!p.Partner && (p.AbstandMm || p.VersatzXMm != 0 || p.VersatzYMm != 0 || p.Gewendet)) {
        return "--distance, --offset-x, --offset-y and --partner-flipped need --partner";
    }
    if (p.Partner && !p.AbstandMm) {
        return "--partner needs --distance LEN";
    }
    // "copy" means this coil on this stack. Any other value is read as a design file, and
    // EntwurfsaufbauNeben places its stack beside this one.
    if (p.Partner && *p.Partner != "copy") {
        const Entwurfslesung lesung = EntwurfsdateiLesen(*p.Partner);
        if (!lesung.Entwurf) {
            return "--partner '" + *p.Partner + "': " + lesung.Fehler;
        }
        invocation.Partneroptionen.Spule = SpuleAusEntwurf(*lesung.Entwurf);
        invocation.Partneroptionen.Aufbau = EntwurfsaufbauNeben(lesung.Entwurf->Aufbau, aufbau);
    }
    if (const Partneroptionen& q = invocation.Partneroptionen; q.Partner) {
        // Millimetres become metres for Partnerlage: --distance 5mm gives 0.005.
        const Partnerlage lage{1e-3 * *q.AbstandMm, 1e-3 * q.VersatzXMm, 1e-3 * q.VersatzYMm,
                               q.Gewendet};
        // With copy, q.Spule is unset, and the partner is taken as this coil on this stack.
        if (PartnerUeberdeckt(invocation.Spule, aufbau, q.Spule ? *q.Spule : invocation.Spule,
                              q.Spule ? q.Aufbau : aufbau, lage)) {
            return "--partner '" + *q.Partner +
                   "': its copper lies in the plane of this coil's copper and over it; move it "
                   "apart with --distance (at least the copper's thickness) or --offset-x/-y";
        }
    }
    // Aufbau is assigned only after every check has passed, so an error leaves the invocation's
    // earlier stack in place.
    invocation.Aufbau = std::move(aufbau);
    return {};
}

std::string padded(std::string text, std::size_t width) {
    // A longer text is returned as it is and never cut.
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

}  // namespace

namespace {

// The design search describes one coil (on any stack); beside a partner it would silently leave
// out the coupling, so that is refused. (The DXF drawing and the JSON object have every layer
// and the partner.)
std::string nurEinzelspule(const Aufruf& invocation) {
    const bool partner = invocation.Partneroptionen.Partner.has_value();
    // Entwurf is set only by designPruefen, when a target was given, and it runs before this
    // check.
    if (invocation.Entwurf && partner) {
        return std::string(invocation.Wunsch.Induktivitaet ? "--target-inductance"
                                                           : "--target-frequency") +
               " is for one coil; not with --partner";
    }
    return {};
}

}  // namespace

namespace {

// The sheets change the coil at a frequency, so they need one; the frequency table and the
// target's table both go to standard output and stay apart.
std::string umgebungPruefen(const Aufruf& invocation) {
    const bool schichten = !invocation.Schichten.Leer();
    const bool ziel = invocation.Zielplatte || invocation.Zielverlauf;
    if (!schichten && !ziel) {
        return {};
    }
    // --target and --target-sweep must be given together.
    if (invocation.Zielplatte.has_value() != invocation.Zielverlauf.has_value()) {
        return "--target and --target-sweep go together";
    }
    // Without --frequency the sheets and the target cannot be computed, so either one needs it.
    if (!invocation.Frequenz) {
        return std::string(ziel ? "--target-sweep needs" : "--below and --above need") +
               " --frequency F; the sheets' effect depends on it";
    }
    // Two tables would share standard output, and --sweep describes the coil in air.
    if (invocation.Durchlauf) {
        return std::string("--sweep's table is of the coil in air; not with ") +
               (ziel ? "--target-sweep" : "--below or --above");
    }
    if (ziel && invocation.Partneroptionen.Partner) {
        return "--target-sweep is for one coil; not with --partner";
    }
    return {};
}

}  // namespace

Leseergebnis KommandozeileLesen(std::span<const std::string_view> arguments) {
    Leseergebnis result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        std::string_view name = argument;
        std::optional<std::string_view> attached;
        // Only long options take "=value". "-o=x" is looked up whole and found as no option.
        if (argument.starts_with("--")) {
            // The first "=" splits, so "--output=a=b" names the file "a=b".
            if (const auto equals = argument.find('='); equals != std::string_view::npos) {
                name = argument.substr(0, equals);
                attached = argument.substr(equals + 1);
            }
        }
        const OptionEntry* entry = findOption(name);
        if (entry == nullptr) {
            // A bare "-" or a word without a leading dash is reported as an unexpected argument
            // rather than an unknown option.
            result.Fehler = argument.starts_with('-') && argument != "-"
                                ? "unknown option '" + std::string(argument) + "'; see --help"
                                : "unexpected argument '" + std::string(argument) + "'; see --help";
            return result;
        }
        std::string_view value;
        // A switch given with a value, as in "--round=yes", is refused.
        if (entry->argument.empty()) {
            if (attached) {
                result.Fehler = quoted(name, *attached) + ": takes no value";
                return result;
            }
        } else if (attached) {
            value = *attached;
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            // The range text, when the option has one, tells what value was expected.
            result.Fehler = std::string(name) + " needs a value (" + std::string(entry->argument) +
                            ")" + (entry->range ? "; allowed " + entry->range() : std::string());
            return result;
        }
        result.Fehler = entry->format != nullptr
                            ? applyOutput(result.Aufruf, *entry->format, name, value)
                            : entry->apply(result.Aufruf, name, value);
        // Parsing stops at the first error, or right after --help or --version.
        if (!result.Ok() || result.Aufruf.Aufgabe != Aufgabe::Spule) {
            return result;
        }
    }
    // The cross-option checks run only after every option has been read, so the order of options
    // on the line does not matter to them. Each runs only if the one before passed; buildStack
    // must precede buildBoard and designPruefen, which read invocation.Aufbau.
    result.Fehler = checkOutputs(result.Aufruf);
    if (result.Ok()) {
        result.Fehler = buildStack(result.Aufruf);
    }
    if (result.Ok()) {
        result.Fehler = buildBoard(result.Aufruf);
    }
    if (result.Ok()) {
        result.Fehler = designPruefen(result.Aufruf);
    }
    if (result.Ok()) {
        result.Fehler = nurEinzelspule(result.Aufruf);
    }
    if (result.Ok()) {
        result.Fehler = umgebungPruefen(result.Aufruf);
    }
    return result;
}

std::string Hilfetext() {
    std::string text = "flachwickel-cli [options]\n";
    for (const OptionEntry& entry : optionTable()) {
        // A row with empty help is covered by another row's line, such as --max-y under --max-x.
        if (entry.help.empty()) {
            continue;
        }
        // The layer options start a block of their own, headed just before --layers.
        if (entry.name == "--layers") {
            text += "layers and coupling:\n";
        }
        // "-h, --help", for example, or a long name followed by its argument. Syntax shorter than
        // 21 characters is padded to 21, so all help texts start in one column.
        std::string syntax(entry.shortName.empty() ? "" : std::string(entry.shortName) + ", ");
        syntax += entry.name;
        if (!entry.argument.empty()) {
            syntax += ' ';
            syntax += entry.argument;
        }
        // An option too long for the column gets its help on a line of its own.
        text += "  " +
                (syntax.size() < 21 ? padded(syntax, 21) : syntax + "\n" + std::string(23, ' ')) +
                std::string(entry.help) + "\n";
    }
    text +=
        "\n"
        "LEN is a decimal number with an optional unit mil or mm (default mil), e.g. 200,\n"
        "41.6667mil, 1.0583mm. Each length snaps to the nearest value the window's step\n"
        "controls can make (exactly halfway: the larger one), so the coil and its script are\n"
        "the ones the window makes. Allowed:\n";
    // The ranges in one column, two spaces after the longest name.
    std::size_t spalte = 0;
    for (const OptionEntry& entry : optionTable()) {
        if (entry.range != nullptr) {
            spalte = std::max(spalte, entry.name.size() + 2);
        }
    }
    for (const OptionEntry& entry : optionTable()) {
        // Each range text comes from the same function that the error messages use.
        if (entry.range != nullptr) {
            text += "  " + padded(std::string(entry.name), spalte) + entry.range() + "\n";
        }
    }
    // The turn limits are filled in from their constants, so the text follows any change to them.
    text +=
        "The lengths of the layer, via and partner options are taken as typed, not snapped.\n"
        "\n"
        "Prints the five values and the three result lines as the window shows them, then\n"
        "the electrical estimates: inductance and its method, DC resistance at 20 °C, the gap\n"
        "between neighbouring tracks, the outer size and any warnings. The inductance is not\n"
        "computed for more than " +
        Ganzzahl(kWindungenInduktivitaetHoechstzahl) +
        " turns (on a stack,\n"
        "counted over all layers).\n"
        "With --layers above 1 a line names the layers, the connection and the board\n"
        "thickness, and the resistance includes the vias. With --partner the partner's\n"
        "inductance, the mutual inductance M (positive when currents entering both pads 1\n"
        "make their fluxes add) and the coupling factor k = M/sqrt(L1 L2) follow; a partner\n"
        "from a design file lies on its file's stack, named in a line of its own when that\n"
        "has several layers.\n"
        "\n"
        "--frequency adds the copper's AC resistance, inductance and Q at F (skin and\n"
        "proximity effect, 20 °C copper), the winding capacitance (on the board and under\n"
        "the mask of --board-thickness, --board-er, --no-mask, --mask-er and\n"
        "--mask-thickness) and the self-resonance; --sweep prints the table on standard output and "
        "the lines\n"
        "on standard error. Neither is computed for more than " +
        Ganzzahl(kWindungenFrequenzHoechstzahl) +
        " turns.\n"
        "\n"
        "--spice writes the coil as a SPICE subcircuit SPULE with pins A and B: R0 and L0\n"
        "in series with up to three R || L sections fitted to the computed R(f) and L(f)\n"
        "from 10 kHz to the self-resonance, and the winding capacitance across the pins;\n"
        "its header states the fit's largest deviation of |Z| and phase up to 0.8 x the\n"
        "self-resonance.\n"
        "\n"
        "--below and --above put sheets beside the board (laterally endless), each one\n"
        "given the next one outwards: ferrite:GAP,T,mu=RE[-IMj] (mu' - j mu'' at F),\n"
        "plate:GAP,T,METAL (copper, aluminium or steel) or ground:GAP,T (a copper pour).\n"
        "GAP is from the coil's copper for the first sheet of a side, else from the sheet\n"
        "before it; T is the thickness; lengths in mm, um or mil, the unit written, e.g.\n"
        "--below ferrite:0.1mm,0.2mm,mu=100-5j --below ground:0.2mm,35um. They need\n"
        "--frequency, which then adds R, L and Q between the sheets; with --partner both\n"
        "coils lie between the same sheets and a line adds M, k, the largest efficiency of\n"
        "the link (both coils resonated) and the load that reaches it. --target METAL,T\n"
        "with --target-sweep D1:D2:N puts a plate above the coil (--above sheets behind it\n"
        "move with it) and prints R, L, Q and dL/dd at N gaps from D1 to D2 as CSV on\n"
        "standard output, the lines on standard error.\n"
        "\n"
        "Without -o no script is written, without --kicad no footprint, without --svg no\n"
        "picture, without --save-design no design file, without --dxf no drawing, without\n"
        "--spice no SPICE model. FILE \"-\" sends that output to standard output and the\n"
        "printed lines to standard error; only one output can go there, and no two can name\n"
        "one file, however spelled. Everything is checked before the first file is written;\n"
        "the files are then written in the order script, footprint, picture, design, DXF,\n"
        "SPICE model, each complete or not at all (a device, FIFO or /dev/stdout is written\n"
        "in place). When one cannot be written the run stops there,\n"
        "and the files written before it stay. The footprint is named after its file\n"
        "(\"Spule\" on standard output).\n"
        "With --json the printed lines are one JSON object instead, in SI units (see\n"
        "docs/design-files.md).\n"
        "Exit status: 0 done, 1 a file or standard output could not be written, 2 bad command\n"
        "line.\n";
    // The usage text is built anew on each call; nothing is cached.
    return text;
}

}  // namespace fw::cli
