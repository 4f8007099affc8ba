#include "ui/controls/CheckBox.h"

#include <exception>

#include "ui/Fehlermeldung.h"

namespace fw::ui {

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    // `clicked` comes from the user (mouse or space bar) only, and after the toggle.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (!onClick_) {
            return;
        }
        // As for UpDown: an exception must not unwind through Qt's delivery of the click.
        try {
            onClick_(this);
        } catch (...) {
            AusnahmeZeigen(std::current_exception());
        }
    });
}

}  // namespace fw::ui
