#include "ui/controls/Label.h"

namespace fw::ui {

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    // The texts hold numbers and never wrap; a label's width is its text's.
    setTextFormat(Qt::PlainText);
    adjustSize();
}

void Label::SetCaption(const std::string& caption) {
    setText(QString::fromStdString(caption));
    adjustSize();
}

void Label::SetFontColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
}

}  // namespace fw::ui
