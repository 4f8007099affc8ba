#include "ui/controls/UpDown.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>
#include <algorithm>
#include <exception>

#include "ui/Fehlermeldung.h"

namespace fw::ui {

namespace {

QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    // The step happens when the button goes down and again with every repeat while it is held.
    button->setAutoRepeat(true);
    return button;
}

// The arrow buttons fill the whole control, so the focus shows on a frame that lies over them
// and lets every mouse event through.
class FocusFrame : public QWidget {
  public:
    explicit FocusFrame(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
};

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent),
      up_(arrowButton(this, Qt::UpArrow)),
      down_(arrowButton(this, Qt::DownArrow)),
      focusFrame_(new FocusFrame(this)) {
    setFocusPolicy(Qt::TabFocus);
    connect(up_, &QToolButton::pressed, this, [this] { step(Arrow::Up); });
    connect(down_, &QToolButton::pressed, this, [this] { step(Arrow::Down); });
}

void UpDown::SetPosition(std::int32_t position) {
    position_ = static_cast<std::int16_t>(static_cast<std::uint16_t>(position & 0xFFFF));
}

void UpDown::SetRange(std::int16_t min, std::int16_t max) {
    min_ = min;
    max_ = max;
}

void UpDown::step(Arrow arrow) {
    // A click never ends beyond Min or Max, and never moves the wrong way: a position that code
    // left outside the range comes back to the nearer end when that is the arrow's direction,
    // and otherwise stays where it is.
    const int from = position_;
    const int delta = arrow == Arrow::Up ? increment_ : -increment_;
    const int to = std::clamp(from + delta, int{min_}, int{max_});
    const bool moved = arrow == Arrow::Up ? to > from : to < from;
    if (!moved) {
        return;
    }
    position_ = static_cast<std::int16_t>(to);
    if (!onClick_) {
        return;
    }
    try {
        onClick_(this, arrow);
    } catch (...) {
        // The error box that shows the exception must not have the held arrow repeating behind it.
        up_->setDown(false);
        down_->setDown(false);
        // The click came through Qt's delivery of a mouse or key event, whose frames are built
        // without exception support: unwinding through them would skip their clean-up and leak
        // what they hold for the event (its copies, the guards on the receiver). The exception
        // ends here, in the box the application shows for one.
        AusnahmeZeigen(std::current_exception());
    }
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
    focusFrame_->setGeometry(rect());
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        step(Arrow::Up);
    } else if (event->key() == Qt::Key_Down) {
        step(Arrow::Down);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void UpDown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    focusFrame_->raise();
    focusFrame_->show();
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    focusFrame_->hide();
}

}  // namespace fw::ui
