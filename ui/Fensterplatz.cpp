#include "ui/Fensterplatz.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace fw::ui {

namespace {

int einpassen(int anfang, int laenge, int bereichAnfang, int bereichLaenge) {
    return std::clamp(anfang, bereichAnfang, bereichAnfang + bereichLaenge - laenge);
}

}  // namespace

QRect Fensterplatz(const QRect& bildschirm, const QRect& hauptfenster, QSize groesse, int abstand) {
    const QSize passend = groesse.boundedTo(bildschirm.size());
    const int y =
        einpassen(hauptfenster.top(), passend.height(), bildschirm.top(), bildschirm.height());
    const int rechts = hauptfenster.right() + 1 + abstand;
    if (rechts + passend.width() <= bildschirm.right() + 1) {
        return QRect(QPoint(rechts, y), passend);
    }
    const int links = hauptfenster.left() - abstand - passend.width();
    if (links >= bildschirm.left()) {
        return QRect(QPoint(links, y), passend);
    }
    const int x =
        einpassen(hauptfenster.left(), passend.width(), bildschirm.left(), bildschirm.width());
    return QRect(QPoint(x, y), passend);
}

void FensterPlatzieren(QWidget& neu, const QWidget& haupt) {
    const QScreen* schirm = haupt.screen();
    if (schirm == nullptr) {
        return;
    }
    // The new window's frame is taken to be as thick as the main window's.
    const QRect hauptRahmen = haupt.frameGeometry();
    const QSize rand = hauptRahmen.size() - haupt.geometry().size();
    const QRect platz = Fensterplatz(schirm->availableGeometry(), hauptRahmen, neu.size() + rand);
    neu.resize(platz.size() - rand);
    neu.move(platz.topLeft());
}

}  // namespace fw::ui
