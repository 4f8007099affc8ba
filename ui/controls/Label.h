#pragma once
// A text label that takes the size of its text, like the labels of the coil window, whose result
// lines grow and shrink with the numbers.

#include <QLabel>
#include <string>

namespace fw::ui {

class Label : public QLabel {
    Q_OBJECT
  public:
    Label(const QString& caption, QWidget* parent);

    std::string Caption() const { return text().toStdString(); }
    // `caption` is UTF-8.
    void SetCaption(const std::string& caption);
    void SetFontColor(const QColor& color);
};

}  // namespace fw::ui
