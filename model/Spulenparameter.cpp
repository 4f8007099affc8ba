/*
 * Translates between step-control positions, the stored coil values and their display texts:
 * WertAusPosition stores a value from a control's position, PositionAusWert finds where the
 * sibling controls must stand afterwards, and Anzeigetext formats the stored value in mil or mm
 * behind one blank.
 */
#include "model/Spulenparameter.h"

#include "model/Arithmetik.h"
#include "model/Zahlentext.h"

namespace fw {

void WertAusPosition(Spulenparameter& spule, Wert wert, Stufe stufe, std::int16_t position) {
    switch (wert) {
        case Wert::Startradius:
            // The very large step counts whole mil: ten tenth-mil per position.
            spule.Startradius = stufe == Stufe::SehrGross
                                    ? static_cast<float>(std::int32_t{10} * position)
                                    : static_cast<float>(position);
            break;
        case Wert::Schrittweite:
            // Every control of these two values uses the same factor: the default position 2000
            // stores about 416.667 tenth-mil, shown as 41.6667 Mil.
            spule.Schrittweite = Speicherwert(position * kPositionsfaktor);
            break;
        case Wert::Bahnbreite:
            spule.Bahnbreite = Speicherwert(position * kPositionsfaktor);
            break;
        case Wert::Steglaenge:
            // Steglaenge and Windungen ignore the control and store the position as it stands.
            spule.Steglaenge = static_cast<float>(position);
            break;
        case Wert::Windungen:
            spule.Windungen = position;
            break;
    }
}

std::int16_t PositionAusWert(const Spulenparameter& spule, Wert wert, Stufe geschwister,
                             std::int16_t position) {
    switch (wert) {
        case Wert::Startradius: {
            // The cast truncates toward zero and the very large sibling counts whole mil, so 32015
            // tenth-mil puts it at 3201 and the small sibling at 32015.
            const auto zehntelmil = static_cast<std::int64_t>(spule.Startradius);
            return Niedrige16Bit(geschwister == Stufe::SehrGross ? zehntelmil / 10 : zehntelmil);
        }
        case Wert::Schrittweite:
        case Wert::Bahnbreite:
            // Stored through a factor: the siblings take the moved control's position itself.
            return position;
        case Wert::Steglaenge:
            return Niedrige16Bit(static_cast<std::int64_t>(spule.Steglaenge));
        case Wert::Windungen:
            return Niedrige16Bit(spule.Windungen);
    }
    return position;
}

namespace {

std::string laengentext(ext wert, int breite, int stellen, const char* einheit) {
    std::string text = " ";
    FestkommaAnhaengen(text, static_cast<double>(wert), breite, stellen);
    text += einheit;
    return text;
}

}  // namespace

std::string Anzeigetext(const Spulenparameter& spule, Wert wert, bool millimeter) {
    switch (wert) {
        case Wert::Startradius:
            return millimeter
                       ? laengentext(spule.Startradius * kZehntelmilInMillimeter, 5, 4, " mm")
                       : laengentext(kZehntel * spule.Startradius, 8, 1, " Mil");
        case Wert::Schrittweite:
        case Wert::Bahnbreite: {
            const float zehntelmil =
                wert == Wert::Schrittweite ? spule.Schrittweite : spule.Bahnbreite;
            return millimeter ? laengentext(zehntelmil * kZehntelmilInMillimeter, 5, 4, " mm")
                              : laengentext(kZehntel * zehntelmil, 5, 4, " Mil");
        }
        case Wert::Steglaenge:
            return millimeter ? laengentext(spule.Steglaenge * kMilInMillimeter, 5, 4, " mm")
                              : laengentext(spule.Steglaenge, 8, 1, " Mil");
        // Shows the count as stored, before WirksameWindungen limits it.
        case Wert::Windungen: {
            // Appended rather than " " + text: g++ 12 at -O2 takes that insertion at the front
            // for an overlapping copy and warns (-Wrestrict).
            std::string text = " ";
            text += Ganzzahl(spule.Windungen);
            return text;
        }
    }
    return {};
}

void StandardwerteLaden(Spulenparameter& spule) {
    // Each default goes through the small control, so Startradius position 2000 stores 2000
    // tenth-mil, 200 mil; the options are not touched.
    for (const Vorgabe& vorgabe : kStandardspule) {
        WertAusPosition(spule, vorgabe.Wert, Stufe::Klein, vorgabe.Position);
    }
}

Spulenparameter Standardspule() {
    Spulenparameter spule;
    // Only the solder side differs from the option defaults of Spulenparameter, which are all
    // false.
    spule.Loetseite = true;
    StandardwerteLaden(spule);
    return spule;
}

}  // namespace fw
