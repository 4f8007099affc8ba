#pragma once
// A one-line edit field whose change handler runs on every change of its text, whether the user
// typed it or the program wrote it. A text written by the program runs the handler before the
// write returns, and only when it differs from the text shown: writing the same text again is
// no change. The coil's turns handler relies on both, since it runs nested inside a step.

#include <QLineEdit>
#include <functional>
#include <string>

namespace fw::ui {

class Edit : public QLineEdit {
    Q_OBJECT
  public:
    using ChangeHandler = std::function<void(Edit* sender)>;

    explicit Edit(QWidget* parent);

    // The text as UTF-8; an empty field reads as an empty string.
    std::string Text() const;
    void SetText(const std::string& text);

    void SetOnChange(ChangeHandler handler) { onChange_ = std::move(handler); }

  private:
    ChangeHandler onChange_;
};

}  // namespace fw::ui
