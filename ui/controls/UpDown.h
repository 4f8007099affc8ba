#pragma once
// A free-standing step control: two vertical arrow buttons, the upper one raising the position.
//
// The position is a signed 16-bit number with a lowest and a highest value and an increment, and
// it never wraps. A click on an arrow moves it by the increment but never past the lowest or
// highest value, and tells the click handler only when the position really changed, so a click
// at either end does nothing at all. Holding an arrow repeats the step. Writing the position from
// code tells nobody: the coil's handlers keep the sibling controls of a value in step that way
// without setting each other off.

#include <QWidget>
#include <cstdint>
#include <functional>

class QToolButton;

namespace fw::ui {

class UpDown : public QWidget {
    Q_OBJECT
  public:
    enum class Arrow { Up, Down };
    using ClickHandler = std::function<void(UpDown* sender, Arrow button)>;

    explicit UpDown(QWidget* parent);

    std::int16_t Position() const { return position_; }
    // Keeps the low 16 bits of `position`, as a 16-bit control does; fires nothing.
    void SetPosition(std::int32_t position);

    std::int16_t Min() const { return min_; }
    std::int16_t Max() const { return max_; }
    std::int16_t Increment() const { return increment_; }
    void SetRange(std::int16_t min, std::int16_t max);
    void SetIncrement(std::int16_t increment) { increment_ = increment; }

    void SetOnClick(ClickHandler handler) { onClick_ = std::move(handler); }

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // One step in the direction of `arrow`, as a click on that arrow makes it.
    void step(Arrow arrow);

    QToolButton* up_;
    QToolButton* down_;
    QWidget* focusFrame_;
    std::int16_t position_ = 0;
    std::int16_t min_ = 0;
    std::int16_t max_ = 100;
    std::int16_t increment_ = 1;
    ClickHandler onClick_;
};

}  // namespace fw::ui
