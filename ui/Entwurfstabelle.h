#pragma once
// The design search's list as a table: one row per coil, one column per figure with its unit in
// the header, sortable by any column. Number cells sort by their value, not by their text; the
// rank the search gave stays in the first column, so a click on its header restores the order.

#include <QTableWidget>
#include <vector>

namespace fw {
struct Entwurfsvorschlag;
}  // namespace fw

namespace fw::ui {

class Entwurfstabelle : public QTableWidget {
    Q_OBJECT
  public:
    enum Spalte {
        Rang,
        Form,
        Windungen,
        Schrittweite,
        Bahnbreite,
        Startradius,
        Steglaenge,
        AussenX,
        AussenY,
        Induktivitaet,
        Abweichung,  // from the target, %
        Widerstand,
        Guete,  // shown when the list is ranked by Q
        Breitenreserve,
        Abstandsreserve,
        Spaltenzahl
    };

    explicit Entwurfstabelle(QWidget* parent = nullptr);

    // The coils best first, each with its distance to the target as the search found it.
    void Zeigen(const std::vector<Entwurfsvorschlag>& liste, bool mitGuete);
    void Leeren();

    // The coil's place in the list given to Zeigen (its rank − 1) of a row; -1: none.
    int Vorschlag(int zeile) const;
    // The row showing the coil at `index` of the list; -1: none.
    int ZeileVon(int index) const;
    // The number a cell sorts by.
    double Zahl(int zeile, Spalte spalte) const;
};

}  // namespace fw::ui
