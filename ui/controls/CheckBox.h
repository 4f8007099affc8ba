#pragma once
// A check box whose click handler runs when the user toggles it, after the state has changed.
// Setting the state from code runs nothing.

#include <QCheckBox>
#include <functional>

namespace fw::ui {

class CheckBox : public QCheckBox {
    Q_OBJECT
  public:
    using ClickHandler = std::function<void(CheckBox* sender)>;

    CheckBox(const QString& caption, QWidget* parent);

    bool Checked() const { return isChecked(); }
    void SetOnClick(ClickHandler handler) { onClick_ = std::move(handler); }

  private:
    ClickHandler onClick_;
};

}  // namespace fw::ui
