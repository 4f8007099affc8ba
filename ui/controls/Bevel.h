#pragma once
// A lowered box drawn around a group of controls. It is decoration only: it lies beneath its
// siblings and lets every mouse event through to them.

#include <QFrame>

namespace fw::ui {

class Bevel : public QFrame {
    Q_OBJECT
  public:
    explicit Bevel(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Box | QFrame::Sunken);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        lower();
    }
};

}  // namespace fw::ui
