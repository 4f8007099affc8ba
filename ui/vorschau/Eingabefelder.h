#pragma once
// Small input fields of the preview's sections, alike wherever they appear.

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

// The copper thicknesses the estimates offer (kKupferdicken), each with its µm as data.
QComboBox* KupferFeld(QWidget* eltern, const QString& hinweis);

// A value on one line; and a warning in orange, which may wrap and is hidden at first.
QLabel* Wertzeile(QWidget* eltern);
QLabel* Warnzeile(QWidget* eltern);

}  // namespace fw::ui
