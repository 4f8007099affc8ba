#include "ui/controls/CheckBox.h"

namespace fw::ui {

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    // `clicked` comes from the user (mouse or space bar) only, and after the toggle.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (onClick_) {
            onClick_(this);
        }
    });
}

}  // namespace fw::ui
