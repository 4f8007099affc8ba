#pragma once
// Number fields that say when a typed value lay outside their range. A plain spin box drops the
// keys that would leave its range, so "999" in a field of 1 to 16 becomes 9 without a word; these
// take such a number as typed and, when typing is finished, set it to the nearest limit and
// report it, and a note beside the fields (Begrenzungshinweis) names the field, the value typed,
// the value set and the range. Numbers are read and shown with a decimal point whatever the
// locale, as every number of the program.

#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <optional>

namespace fw::ui {

// "auf 16 begrenzt (erlaubt 1 bis 16)", the limit and the range with the field's unit.
QString Begrenzungstext(const QString& getippt, const QString& gesetzt, const QString& von,
                        const QString& bis);

class Zahlfeld : public QDoubleSpinBox {
    Q_OBJECT
  public:
    explicit Zahlfeld(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;

  signals:
    // A number outside the range was typed and the field set to the limit.
    void Begrenzt(const QString& hinweis);
};

class Ganzzahlfeld : public QSpinBox {
    Q_OBJECT
  public:
    explicit Ganzzahlfeld(QWidget* parent = nullptr);

    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;

  signals:
    void Begrenzt(const QString& hinweis);
};

// The note under a group of fields: what the last typed value was changed to, and why, until the
// next value is taken as typed. Hidden while there is nothing to say.
class Begrenzungshinweis : public QLabel {
    Q_OBJECT
  public:
    explicit Begrenzungshinweis(QWidget* parent);

    // A Zahlfeld or Ganzzahlfeld; `name` as its label reads, without the colon.
    void Beobachten(QAbstractSpinBox* feld, const QString& name);
    // Any other change made to a value typed, in one sentence.
    void Melden(const QString& text);
    void Leeren();

  private:
    bool gemeldet_ = false;  // by the field whose typing finishes now
};

}  // namespace fw::ui
