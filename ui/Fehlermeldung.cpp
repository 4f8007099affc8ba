/*
 * Turns the program's error records into German message texts and shows them in modal boxes.
 * Schreibfehlertext words a failed write from a Schreibergebnis. Entwurfsfehlertext words why a
 * design file was refused from an Entwurfsfehler, with the helpers in the unnamed namespace
 * supplying the found JSON kind, the expected kind, the allowed values and the line-and-column
 * place. FehlerZeigen shows any such text under the program title. Both AusnahmeZeigen overloads
 * end there; the exception_ptr one first recovers the exception's type by rethrowing it.
 */
#include "ui/Fehlermeldung.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <cstdint>
#include <utility>

#include "export/Entwurfsdatei.h"
#include "model/Zahlentext.h"

namespace fw::ui {

// Picks a reason by the error's kind and fits it into one sentence with the subject `was` and the
// file name, e.g. „Das Script konnte nicht nach „Spule.scr“ geschrieben werden:“ followed on a new
// line by „Die Rechnung ist fehlgeschlagen.“ A kind outside the listed cases leaves the reason
// empty.
QString Schreibfehlertext(const fw::Schreibergebnis& ergebnis, const QString& was) {
    QString grund;
    switch (ergebnis.Art) {
        case fw::Fehlerart::ZuGrossFuerKicad:
            grund = QStringLiteral(
                "Die Spule reicht weiter als die 1518 mm um ihre Mitte, die KiCad darstellen "
                "kann.");
            break;
        case fw::Fehlerart::OhneFrequenzgang:
            // This reason arrives as UTF-8 without a closing full stop, so one is added; the
            // system reason below is read in the locale's 8-bit encoding instead.
            grund = QString::fromStdString(ergebnis.Grund) + QLatin1Char('.');
            break;
        case fw::Fehlerart::RechnungFehlgeschlagen:
            grund = QStringLiteral("Die Rechnung ist fehlgeschlagen.");
            break;
        case fw::Fehlerart::System:
            grund = QString::fromLocal8Bit(ergebnis.Grund);
            break;
    }
    // The file name is decoded with the file system's name encoding rather than as UTF-8, so it is
    // shown as the system spells it.
    return QStringLiteral("%1 konnte nicht nach „%2“ geschrieben werden:\n%3")
        .arg(was, QFile::decodeName(ergebnis.Datei.c_str()), grund);
}

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString zahl(std::int64_t wert) {
    return QString::number(wert);
}

// Names and values from the file in the window's quotation marks.
QString zitat(const std::string& utf8) {
    return QStringLiteral("„%1“").arg(text(utf8));
}

// Names the JSON kind that was found, with the article it takes in the sentences below.
QString gefunden(fw::Jsonart art) {
    switch (art) {
        case fw::Jsonart::Null:
            return QStringLiteral("null");
        case fw::Jsonart::Wahrheitswert:
            return QStringLiteral("ein Wahrheitswert");
        case fw::Jsonart::GanzeZahl:
            return QStringLiteral("eine ganze Zahl");
        case fw::Jsonart::Dezimalzahl:
            return QStringLiteral("eine Dezimalzahl");
        case fw::Jsonart::Text:
            return QStringLiteral("ein Text");
        case fw::Jsonart::Liste:
            return QStringLiteral("eine Liste");
        // The object case leaves the switch so that every path ends in a return; any value outside
        // the listed ones also reads as an object.
        case fw::Jsonart::Objekt:
            break;
    }
    return QStringLiteral("ein Objekt");
}

// The expected kind for a FalscheArt message; only the thickness list uses a count, the number of
// thicknesses required (f.Anzahl).
QString erwartet(const fw::Entwurfsfehler& f) {
    switch (f.Erwartet) {
        case fw::Erwartung::Objekt:
            return QStringLiteral("ein Objekt");
        case fw::Erwartung::GanzeZahl:
            return QStringLiteral("eine ganze Zahl");
        case fw::Erwartung::Wahrheitswert:
            return QStringLiteral("true oder false");
        case fw::Erwartung::Stufenname:
            return QStringLiteral("der Name eines Schrittreglers");
        case fw::Erwartung::Millimeter:
            return QStringLiteral("eine Länge in mm");
        case fw::Erwartung::Dickenliste:
            return QStringLiteral("eine Liste von %1 Dicken in mm").arg(zahl(f.Anzahl));
        case fw::Erwartung::Pad1Ende:
            return QStringLiteral("das Ende von Pad 1");
        case fw::Erwartung::Zahl:
            return QStringLiteral("eine Zahl");
        case fw::Erwartung::Verschaltungsname:
            break;
    }
    return QStringLiteral("der Name einer Verschaltung");
}

// "; erlaubt …", or nothing for a field whose range goes without saying.
QString erlaubt(const fw::Entwurfsfehler& f) {
    // A list of allowed names takes precedence over any numeric range: names a and b give ";
    // erlaubt: a, b".
    if (!f.Erlaubt.empty()) {
        QStringList namen;
        for (const std::string& name : f.Erlaubt) {
            namen << text(name);
        }
        return QStringLiteral("; erlaubt: %1").arg(namen.join(QStringLiteral(", ")));
    }
    // Otherwise the range kind decides; an integer range from 1 to 16 gives "; erlaubt 1 bis 16".
    switch (f.Bereich.Art) {
        case fw::Bereichsart::Ganzzahlig:
            return QStringLiteral("; erlaubt %1 bis %2")
                .arg(zahl(f.Bereich.Von), zahl(f.Bereich.Bis));
        // The lower end is open (above zero), so only the upper end is printed as a number,
        // formatted by Festkomma.
        case fw::Bereichsart::Millimeter:
            return QStringLiteral("; erlaubt über 0 bis %1 mm")
                .arg(text(fw::Festkomma(f.Bereich.BisMm, 1, 1)));
        case fw::Bereichsart::Dezimal:
            return QStringLiteral("; erlaubt %1 bis %2")
                .arg(text(fw::Festkomma(f.Bereich.VonZahl, 1, f.Bereich.Stellen)),
                     text(fw::Festkomma(f.Bereich.BisZahl, 1, f.Bereich.Stellen)));
        // Keiner, and any value outside the cases, gives an empty text, so the sentences that
        // append it simply end at their full stop.
        case fw::Bereichsart::Keiner:
            break;
    }
    return {};
}

// Both counts are widened to std::int64_t so the single zahl helper serves them.
QString stelle(const fw::Entwurfsfehler& f) {
    return QStringLiteral("Zeile %1, Spalte %2")
        .arg(zahl(static_cast<std::int64_t>(f.Zeile)), zahl(static_cast<std::int64_t>(f.Spalte)));
}

}  // namespace

QString Entwurfsfehlertext(const fw::Entwurfsfehler& f) {
    // Built once ahead of the switch, with the field name quoted, e.g. Feld „Lagen“; cases that
    // name no field ignore it.
    const QString feld = QStringLiteral("Feld %1").arg(zitat(f.Feld));
    switch (f.Art) {
        case fw::Entwurfsfehlerart::System:
            return QString::fromLocal8Bit(f.Grund);
        case fw::Entwurfsfehlerart::KeineDatei:
            return QStringLiteral(
                "Das ist keine gewöhnliche Datei (sondern etwa eine Pipe oder ein Gerät) und "
                "damit kein Flachwickel-Entwurf.");
        // Integer division rounds down, so a limit that is not a whole multiple of 1024 bytes is
        // shown as the whole KiB below it.
        case fw::Entwurfsfehlerart::ZuGross:
            return QStringLiteral(
                       "Die Datei ist größer als %1 KiB und damit kein "
                       "Flachwickel-Entwurf.")
                .arg(zahl(static_cast<std::int64_t>(fw::kEntwurfHoechstgroesse / 1024)));
        case fw::Entwurfsfehlerart::Nullzeichen:
            return QStringLiteral(
                       "Die Datei ist kein JSON-Text: Sie enthält ein Nullzeichen "
                       "(%1).")
                .arg(stelle(f));
        case fw::Entwurfsfehlerart::KeinJson:
            // Abgebrochen separates input that stops inside the JSON text from text that is wrong
            // at some place; only the latter quotes the offending text.
            return f.Abgebrochen
                       ? QStringLiteral("Die Datei endet mitten im JSON-Text (%1).").arg(stelle(f))
                       : QStringLiteral(
                             "Die Datei ist kein gültiger JSON-Text: Fehler in %1 bei "
                             "%2.")
                             .arg(stelle(f), zitat(f.Wert));
        case fw::Entwurfsfehlerart::ZahlZuGross:
            // When f.Feld is empty the sentence starts directly with „Die Zahl …“; otherwise the
            // quoted field and a colon come first.
            return (f.Feld.empty() ? QString() : feld + QStringLiteral(": ")) +
                   QStringLiteral("Die Zahl %1 ist zu groß.").arg(text(f.Wert));
        case fw::Entwurfsfehlerart::KeinObjekt:
            return QStringLiteral(
                       "Kein Flachwickel-Entwurf: Erwartet wird ein JSON-Objekt, "
                       "gefunden wurde %1.")
                .arg(gefunden(f.Gefunden));
        case fw::Entwurfsfehlerart::FremdesFormat:
            return QStringLiteral("%1: Kein Flachwickel-Entwurf (erwartet wird %2).")
                .arg(feld, zitat(fw::kEntwurfsformat));
        case fw::Entwurfsfehlerart::UnbekannteVersion:
            return QStringLiteral(
                       "%1: Die Version %2 ist unbekannt; dieses Programm liest die "
                       "Versionen %3 und %4.")
                .arg(feld, text(f.Wert), zahl(fw::kEntwurfsversion),
                     zahl(fw::kLagenEntwurfsversion));
        case fw::Entwurfsfehlerart::Fehlt:
            return QStringLiteral("%1 fehlt.").arg(feld);
        case fw::Entwurfsfehlerart::Unbekannt:
            return QStringLiteral("%1 ist unbekannt.").arg(feld);
        case fw::Entwurfsfehlerart::Doppelt:
            return QStringLiteral("%1 steht doppelt in der Datei.").arg(feld);
        case fw::Entwurfsfehlerart::FalscheArt:
            // Example: an expected integer, a text found and a range 1 to 16 give „Feld „Lagen“:
            // Erwartet wird eine ganze Zahl, gefunden wurde ein Text; erlaubt 1 bis 16.“
            return QStringLiteral("%1: Erwartet wird %2, gefunden wurde %3%4.")
                .arg(feld, erwartet(f), gefunden(f.Gefunden), erlaubt(f));
        case fw::Entwurfsfehlerart::AusserhalbBereich:
            return QStringLiteral("%1: %2 liegt außerhalb des Bereichs%3.")
                .arg(feld, text(f.Wert), erlaubt(f));
        case fw::Entwurfsfehlerart::ZuKlein:
            return QStringLiteral("%1: %2 ist zu klein, es bliebe als 0 gespeichert%3.")
                .arg(feld, text(f.Wert), erlaubt(f));
        case fw::Entwurfsfehlerart::KeinName:
            // The middle phrase follows what was expected: a step control name, an end of pad 1,
            // otherwise a connection name.
            return QStringLiteral("%1: %2 ist %3%4.")
                .arg(feld, zitat(f.Wert),
                     f.Erwartet == fw::Erwartung::Stufenname
                         ? QStringLiteral("kein Schrittregler dieses Werts")
                     : f.Erwartet == fw::Erwartung::Pad1Ende
                         ? QStringLiteral("kein Ende von Lage 1")
                         : QStringLiteral("keine Verschaltung"),
                     erlaubt(f));
        case fw::Entwurfsfehlerart::FalscheAnzahl:
            // A stack of n layers takes n − 1 dielectric thicknesses, so 4 layers with 2 given
            // read „2 Dicken angegeben; 4 Lagen brauchen 3.“
            return QStringLiteral("%1: %2 Dicken angegeben; %3 Lagen brauchen %4.")
                .arg(feld, zahl(f.Anzahl), zahl(f.Lagen), zahl(f.Lagen - 1));
        case fw::Entwurfsfehlerart::PadNichtGroesser:
            return QStringLiteral(
                       "%1: %2 ist nicht größer als die Bohrung %3; erlaubt über der "
                       "Bohrung bis %4 mm.")
                .arg(feld, text(f.Wert), text(f.Bohrung),
                     text(fw::Festkomma(f.Bereich.BisMm, 1, 1)));
    }
    // Reached only for a kind outside the listed cases; the caller then gets an empty text.
    return {};
}

void FehlerZeigen(QWidget* parent, const QString& text) {
    // Without a parent the box goes over whichever window is active; that may itself be null, and
    // then the box has no parent.
    if (parent == nullptr) {
        parent = QApplication::activeWindow();
    }
    // QMessageBox::critical runs a modal loop and returns only when the box is closed.
    QMessageBox::critical(parent, QString::fromLatin1(kProgrammtitel), text);
}

void AusnahmeZeigen(const std::exception* ausnahme) {
    const QString text = ausnahme != nullptr
                             ? QString::fromLocal8Bit(ausnahme->what())
                             : QStringLiteral("Ein unbekannter Fehler ist aufgetreten.");
    FehlerZeigen(nullptr, text);
}

void AusnahmeZeigen(std::exception_ptr ausnahme) {
    try {
        // Rethrowing is the way to learn the stored exception's type: anything derived from
        // std::exception shows its what() text, anything else the general message.
        std::rethrow_exception(std::move(ausnahme));
    } catch (const std::exception& bekannt) {
        AusnahmeZeigen(&bekannt);
    } catch (...) {
        AusnahmeZeigen(nullptr);
    }
}

}  // namespace fw::ui
