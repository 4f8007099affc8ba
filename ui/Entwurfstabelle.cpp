/*
 * Fills a sortable table from a list of design proposals, one row per coil. Each number cell
 * stores its value under kWertRolle and compares by that value, while it shows a formatted text.
 * The rank column holds each coil's list position plus one, so Vorschlag can map a row back to the
 * list after the user re-sorts, and ZeileVon searches the rows the other way. Zeigen switches
 * sorting off while it fills and back on at the end, which re-sorts by the column and direction
 * the header currently shows.
 */
#include "ui/Entwurfstabelle.h"

#include <QHeaderView>
#include <cmath>

#include "entwurf/Entwurfssuche.h"
#include "model/Einheiten.h"
#include "model/Zahlentext.h"

namespace fw::ui {

namespace {

// Vorschlag and Zahl read this role too, not only the sort.
constexpr int kWertRolle = Qt::UserRole;

// A number as shown, ordered by its value.
class Zahlzelle : public QTableWidgetItem {
  public:
    Zahlzelle(double wert, const std::string& text)
        : QTableWidgetItem(QString::fromStdString(text)) {
        setData(kWertRolle, wert);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Cells can be selected but never edited.
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // Sorting compares cells within one column, so both cells are Zahlzelle here and carry the
    // role.
    bool operator<(const QTableWidgetItem& andere) const override {
        return data(kWertRolle).toDouble() < andere.data(kWertRolle).toDouble();
    }
};

// Both the value and the text are in mm. stellen gives the digits after the point.
Zahlzelle* mmZelle(double mil, int stellen) {
    return new Zahlzelle(mil * kMmJeMil, Festkomma(mil * kMmJeMil, 1, stellen));
}

// Four significant digits from 1 nH up.
int stellenFuer(double wert) {
    // For example, 47.3 µH gets 2 digits and shows as 47.30, while 0.5 µH gets 4 and shows as
    // 0.5000.
    return wert < 1 ? 4 : wert < 10 ? 3 : wert < 100 ? 2 : 1;
}

// A length of Steglaenge above zero stretches a round coil to an oval and a square one to a
// rectangle.
const char* formname(const Spulenparameter& s) {
    if (s.Rund) {
        return s.Steglaenge > 0 ? "oval" : "rund";
    }
    return s.Steglaenge > 0 ? "rechteckig" : "quadratisch";
}

}  // namespace

Entwurfstabelle::Entwurfstabelle(QWidget* parent) : QTableWidget(0, Spaltenzahl, parent) {
    setHorizontalHeaderLabels({
        QStringLiteral("Nr."),
        QStringLiteral("Form"),
        QStringLiteral("Wdg."),
        QStringLiteral("Schrittweite (mm)"),
        QStringLiteral("Bahnbreite (mm)"),
        QStringLiteral("Startradius (mm)"),
        QStringLiteral("Steglänge (mm)"),
        QStringLiteral("außen x (mm)"),
        QStringLiteral("außen y (mm)"),
        QStringLiteral("L (µH)"),
        QStringLiteral("Abweichung (%)"),
        QStringLiteral("R (Ω)"),
        QStringLiteral("Q"),
        QStringLiteral("Reserve Breite (mm)"),
        QStringLiteral("Reserve Abstand (mm)"),
    });
    horizontalHeaderItem(Abweichung)
        ->setToolTip(QStringLiteral("Abstand der Induktivität vom Ziel, in Prozent des Ziels"));
    horizontalHeaderItem(Breitenreserve)
        ->setToolTip(QStringLiteral("Wie weit die Bahnbreite über der Fertigungsregel liegt"));
    horizontalHeaderItem(Abstandsreserve)
        ->setToolTip(QStringLiteral("Wie weit der Bahnabstand über der Fertigungsregel liegt"));
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setSortingEnabled(true);
    // The first fill appears in the search's own order.
    sortByColumn(Rang, Qt::AscendingOrder);
    // The Q column stays hidden until a list ranked by Q is shown.
    setColumnHidden(Guete, true);
}

void Entwurfstabelle::Leeren() {
    setRowCount(0);
}

void Entwurfstabelle::Zeigen(const std::vector<Entwurfsvorschlag>& liste, bool mitGuete) {
    // Filled unsorted, so that each row stays where it is put; sorted again at the end as the
    // user last chose.
    setSortingEnabled(false);
    // Emptying the table first drops every old cell, so the new rows start blank.
    setRowCount(0);
    setRowCount(static_cast<int>(liste.size()));
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const Entwurfsvorschlag& e = liste[i];
        const Spulenparameter& s = e.Spule;
        const int z = static_cast<int>(i);
        // The rank is i + 1, both as value and as text. Vorschlag subtracts the 1 again.
        setItem(z, Rang,
                new Zahlzelle(static_cast<double>(i + 1), Ganzzahl(static_cast<int>(i + 1))));
        auto* form = new QTableWidgetItem(QString::fromUtf8(formname(s)));
        form->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        setItem(z, Form, form);
        setItem(z, Windungen, new Zahlzelle(s.Windungen, Ganzzahl(s.Windungen)));
        // These three fields are held in tenths of a mil, hence the 0.1. Steglaenge is held in
        // whole mils.
        setItem(z, Schrittweite, mmZelle(0.1 * static_cast<double>(s.Schrittweite), 4));
        setItem(z, Bahnbreite, mmZelle(0.1 * static_cast<double>(s.Bahnbreite), 4));
        setItem(z, Startradius, mmZelle(0.1 * static_cast<double>(s.Startradius), 4));
        setItem(z, Steglaenge, mmZelle(static_cast<double>(s.Steglaenge), 4));
        setItem(z, AussenX, mmZelle(e.Werte.AussenBreiteMil, 2));
        setItem(z, AussenY, mmZelle(e.Werte.AussenHoeheMil, 2));
        const double uH = e.Werte.Induktivitaet * 1e6;
        setItem(z, Induktivitaet, new Zahlzelle(uH, Festkomma(uH, 1, stellenFuer(uH))));
        const double prozent = e.Zielabstand * 100;
        // Signed, so that above and below the target read apart; no "-0.00".
        std::string abweichung = prozent >= 0.005 ? "+" : "";
        FestkommaAnhaengen(abweichung, std::abs(prozent) < 0.005 ? 0.0 : prozent, 1, 2);
        setItem(z, Abweichung, new Zahlzelle(prozent, abweichung));
        const double ohm = e.Werte.Widerstand;
        // Under 10 Ω three digits are shown after the point, otherwise two.
        setItem(z, Widerstand, new Zahlzelle(ohm, Festkomma(ohm, 1, ohm < 10 ? 3 : 2)));
        // A coil without Q (beyond the frequency analysis) sorts below every other.
        setItem(
            z, Guete,
            e.Guete ? new Zahlzelle(*e.Guete, Festkomma(*e.Guete, 1, 1)) : new Zahlzelle(-1, "–"));
        setItem(z, Breitenreserve, mmZelle(e.BreitenreserveMil, 4));
        setItem(z, Abstandsreserve, mmZelle(e.AbstandsreserveMil, 4));
    }
    setColumnHidden(Guete, !mitGuete);
    // Switching sorting back on re-sorts by the header's current column and direction.
    setSortingEnabled(true);
}

int Entwurfstabelle::Vorschlag(int zeile) const {
    const QTableWidgetItem* rang = zeile >= 0 ? item(zeile, Rang) : nullptr;
    // A negative row, or a row without a rank cell, gives -1.
    return rang != nullptr ? static_cast<int>(rang->data(kWertRolle).toDouble()) - 1 : -1;
}

int Entwurfstabelle::ZeileVon(int index) const {
    // This is a linear search; the first matching row wins.
    for (int z = 0; z < rowCount(); ++z) {
        if (Vorschlag(z) == index) {
            return z;
        }
    }
    return -1;
}

double Entwurfstabelle::Zahl(int zeile, Spalte spalte) const {
    const QTableWidgetItem* zelle = item(zeile, spalte);
    // A missing cell reads 0, and so does the Form cell, which stores no value.
    return zelle != nullptr ? zelle->data(kWertRolle).toDouble() : 0;
}

}  // namespace fw::ui
