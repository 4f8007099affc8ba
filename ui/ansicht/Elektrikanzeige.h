#pragma once
// The estimates beside the drawing: inductance with its method, DC resistance for the copper
// thickness picked below it, gap between the tracks, outer size, and the warnings in colour: red
// where the coil cannot work (short circuit, start radius too small), orange where a board house
// may refuse it (gap below 5 mil). Warnings only inform.

#include <QWidget>

#include "elektrik/Elektrik.h"

class QComboBox;
class QLabel;

namespace fw::ui {

class Elektrikanzeige : public QWidget {
    Q_OBJECT
  public:
    explicit Elektrikanzeige(QWidget* parent = nullptr);

    // Shows the estimates, lengths in mm or mil.
    void Zeigen(const Elektrik& elektrik, bool millimeter);
    // In place of the inductance while its estimate failed.
    void InduktivitaetFehlgeschlagen();

    int KupferUm() const;

    QLabel* InduktivitaetLabel;
    QLabel* MethodeLabel;
    QLabel* WiderstandLabel;
    QComboBox* KupferBox;  // the thicknesses of kKupferdicken, 35 µm at first
    QLabel* AbstandLabel;
    QLabel* AussenmassLabel;
    // One line per kind of warning, shown while it applies.
    QLabel* KurzschlussLabel;
    QLabel* MindestabstandLabel;
    QLabel* StartradiusLabel;

  signals:
    void KupferGeaendert(int kupferUm);
};

}  // namespace fw::ui
