#pragma once
// Error boxes of the program, captioned with its title "Flachwickel".

#include <QString>
#include <exception>

#include "export/Entwurfsfehler.h"
#include "export/Schreibergebnis.h"

class QWidget;

namespace fw::ui {

inline constexpr const char* kProgrammtitel = "Flachwickel";

// The text for a file that could not be written: what it was to hold (the subject of the
// sentence, "Das Script" unless said otherwise), the file and the reason.
QString Schreibfehlertext(const fw::Schreibergebnis& ergebnis,
                          const QString& was = QStringLiteral("Das Script"));

// Why a design file cannot be opened, as a sentence or two without the file name.
QString Entwurfsfehlertext(const fw::Entwurfsfehler& fehler);

// A modal error box over `parent` (or over the active window when null).
void FehlerZeigen(QWidget* parent, const QString& text);

// The error box for an exception that reached the program: its message, or a general text for an
// exception that carries none.
void AusnahmeZeigen(const std::exception* ausnahme);
void AusnahmeZeigen(std::exception_ptr ausnahme);

}  // namespace fw::ui
