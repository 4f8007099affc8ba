#pragma once
// Small input fields of the preview's sections, alike wherever they appear.

#include <QColor>
#include <QString>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QWidget;

namespace fw::ui {

// A length in mm with three decimals (or as many as asked). Its number reads with a decimal point,
// as every other number of the program does, whatever the locale; it reports a value when typing is
// finished (Enter, leaving the field) or an arrow is clicked, not at every key.
QDoubleSpinBox* MmFeld(QWidget* eltern, double min, double max, const QString& hinweis,
                       int stellen = 3);

// Shows `mm` in the field without reporting it as a value typed.
void MmZeigen(QDoubleSpinBox* feld, double mm);

// The copper thicknesses the estimates offer (kKupferdicken), each with its µm as data.
QComboBox* KupferFeld(QWidget* eltern, const QString& hinweis);

// The colours of what is wrong (red) and of what is doubtful (orange).
inline const QColor kFehlerfarbe(200, 0, 0);
inline const QColor kWarnfarbe(215, 110, 0);

// A value on one line: a unit or a bracket on a line of its own reads as a different value. The
// section grows to the widest value instead.
QLabel* Wertzeile(QWidget* eltern);
// A sentence (a note, a warning, an error) wraps to the width the section has and never asks
// for more.
void Satzzeile(QLabel* label);
// A warning is a sentence and may wrap; in bold, in its colour, hidden at first.
QLabel* Warnzeile(QWidget* eltern, const QColor& farbe = kWarnfarbe);

}  // namespace fw::ui
