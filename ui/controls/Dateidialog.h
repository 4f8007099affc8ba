#pragma once
// What the open and the save dialog share: Qt's own file dialog shown through a replaceable
// runner, kept out of the kernel's folders, the first filter selected, and the chosen path taken
// back.

#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;

namespace fw::ui {

// Shows the prepared dialog and returns whether the user confirmed a file.
using Dialoglauf = std::function<bool(QFileDialog& dialog)>;

// Runs the dialog modally, as the window does.
bool ModalZeigen(QFileDialog& dialog);

// Makes the dialog Qt's own one and keeps it out of every folder GesperrterOrdner names
// (Ordnervorschlag.h): its file types come from names alone (Dateisymbole.h), and a folder the
// user enters by any way (typed, the folder list, the history) is left again for the last one it
// showed, starting with `startordner`, before anything in it is shown.
void DialogAbsichern(QFileDialog& dialog, const QString& startordner);

// Sets the name filters ("Name (patterns)"), the first one selected.
void FilterSetzen(QFileDialog& dialog, const QStringList& filter);

// Runs the dialog; on a confirmation with a file chosen, `dateiname` becomes its full path and
// the result is true. Otherwise `dateiname` stays as it was.
bool DateiWaehlen(QFileDialog& dialog, const Dialoglauf& lauf, QString& dateiname);

}  // namespace fw::ui
