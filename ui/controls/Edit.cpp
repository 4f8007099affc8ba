#include "ui/controls/Edit.h"

namespace fw::ui {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    // Typing and SetText both end here; QLineEdit reports a change synchronously and only when
    // the text is really different.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (onChange_) {
            onChange_(this);
        }
    });
}

std::string Edit::Text() const {
    return text().toStdString();
}

void Edit::SetText(const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    if (wanted == this->text()) {
        return;
    }
    setText(wanted);
}

}  // namespace fw::ui
