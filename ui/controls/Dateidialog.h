#pragma once
// What the open and the save dialog share: Qt's own file dialog shown through a replaceable
// runner, the first filter selected, and the chosen path taken back.

#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;

namespace fw::ui {

// Shows the prepared dialog and returns whether the user confirmed a file.
using Dialoglauf = std::function<bool(QFileDialog& dialog)>;

// Runs the dialog modally, as the window does.
bool ModalZeigen(QFileDialog& dialog);

// Sets the name filters ("Name (patterns)"), the first one selected.
void FilterSetzen(QFileDialog& dialog, const QStringList& filter);

// Runs the dialog; on a confirmation with a file chosen, `dateiname` becomes its full path and
// the result is true. Otherwise `dateiname` stays as it was.
bool DateiWaehlen(QFileDialog& dialog, const Dialoglauf& lauf, QString& dateiname);

}  // namespace fw::ui
