#include "ui/ansicht/Eingabefelder.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>

#include "elektrik/Elektrik.h"
#include "model/Zahlentext.h"
#include "ui/Begrenzungsfeld.h"

namespace fw::ui {

QDoubleSpinBox* MmFeld(QWidget* eltern, double min, double max, const QString& hinweis,
                       int stellen) {
    // A number typed beyond the range is set to the limit and reported (Begrenzungsfeld.h).
    auto* feld = new Zahlfeld(eltern);
    QLocale zahlen = QLocale::c();
    zahlen.setNumberOptions(QLocale::OmitGroupSeparator);
    feld->setLocale(zahlen);
    feld->setDecimals(stellen);
    feld->setRange(min, max);
    feld->setSingleStep(0.05);
    feld->setSuffix(QStringLiteral(" mm"));
    feld->setKeyboardTracking(false);
    feld->setToolTip(hinweis);
    return feld;
}

void MmZeigen(QDoubleSpinBox* feld, double mm) {
    const QSignalBlocker still(feld);
    feld->setValue(mm);
}

QComboBox* KupferFeld(QWidget* eltern, const QString& hinweis) {
    auto* feld = new QComboBox(eltern);
    for (const int dicke : kKupferdicken) {
        feld->addItem(QString::fromStdString(Ganzzahl(dicke) + " µm"), dicke);
    }
    feld->setCurrentIndex(feld->findData(kKupferdickeVorgabe));
    feld->setToolTip(hinweis);
    return feld;
}

QLabel* Wertzeile(QWidget* eltern) {
    auto* label = new QLabel(eltern);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

void Satzzeile(QLabel* label) {
    label->setWordWrap(true);
    // Its width is what the section gives it: a word longer than the line (a number typed with
    // hundreds of digits) is cut at the edge instead of widening the window for good.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QLabel* Warnzeile(QWidget* eltern, const QColor& farbe) {
    QLabel* label = Wertzeile(eltern);
    Satzzeile(label);
    QPalette farben = label->palette();
    farben.setColor(QPalette::WindowText, farbe);
    label->setPalette(farben);
    QFont fett = label->font();
    fett.setBold(true);
    label->setFont(fett);
    label->hide();
    return label;
}

}  // namespace fw::ui
