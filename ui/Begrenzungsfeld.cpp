/*
 * Lets a number typed outside a field's range stand until editing ends, then clamps it to the
 * nearest limit and tells a note label why. Zahlfeld and Ganzzahlfeld change only two things:
 * validate returns Intermediate instead of Invalid for a readable out-of-range number, and fixup
 * replaces it with the limit and emits Begrenzt. Begrenzungshinweis listens to Begrenzt and to
 * editingFinished of each watched field. Its flag gemeldet_ is set by Melden and cleared after
 * each editingFinished, so the note depends on Begrenzt arriving before the editingFinished of the
 * same edit.
 */
#include "ui/Begrenzungsfeld.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace fw::ui {

namespace {

// A field's text without its prefix and unit.
QString ohneEinheit(const QString& prefix, const QString& suffix, QString text) {
    // The prefix and unit are removed only when they are really there, so both "± 3 %" and a bare
    // "3" come out as "3".
    if (!prefix.isEmpty() && text.startsWith(prefix)) {
        text.remove(0, prefix.size());
    }
    if (!suffix.isEmpty() && text.endsWith(suffix)) {
        text.chop(suffix.size());
    }
    return text.trimmed();
}

// The number in a field's text; nothing for anything else.
std::optional<double> zahlIn(const QAbstractSpinBox& feld, const QString& prefix,
                             const QString& suffix, const QString& text) {
    bool ok = false;
    // The text is parsed with the field's own locale; "abc" or an empty text leaves ok false.
    const double zahl = feld.locale().toDouble(ohneEinheit(prefix, suffix, text), &ok);
    // Infinities and NaN are refused along with unreadable text, so they are never reported as
    // limited.
    if (!ok || !std::isfinite(zahl)) {
        return std::nullopt;
    }
    return zahl;
}

}  // namespace

// For example, "999", "16", "1", "16" give "999 auf 16 begrenzt (erlaubt 1 bis 16)".
QString Begrenzungstext(const QString& getippt, const QString& gesetzt, const QString& von,
                        const QString& bis) {
    return QStringLiteral("%1 auf %2 begrenzt (erlaubt %3 bis %4)").arg(getippt, gesetzt, von, bis);
}

Zahlfeld::Zahlfeld(QWidget* parent) : QDoubleSpinBox(parent) {}

QValidator::State Zahlfeld::validate(QString& text, int& pos) const {
    // Whatever the base class accepts or calls Intermediate passes unchanged; only what it rejects
    // is looked at again.
    const QValidator::State zustand = QDoubleSpinBox::validate(text, pos);
    if (zustand != QValidator::Invalid) {
        return zustand;
    }
    // Out of range: kept as typed, to be set to the limit and said so when typing ends.
    const std::optional<double> zahl = zahlIn(*this, prefix(), suffix(), text);
    // With a range of 1 to 16, "999" becomes Intermediate and stays in the field, while "abc"
    // stays Invalid and the keystroke is dropped.
    return zahl && (*zahl < minimum() || *zahl > maximum()) ? QValidator::Intermediate
                                                            : QValidator::Invalid;
}

void Zahlfeld::fixup(QString& text) const {
    const std::optional<double> zahl = zahlIn(*this, prefix(), suffix(), text);
    if (zahl && (*zahl < minimum() || *zahl > maximum())) {
        // The value is clamped to the nearest limit: 999 becomes 16, and -5 becomes 1.
        const double grenze = std::clamp(*zahl, minimum(), maximum());
        const QString getippt = ohneEinheit(prefix(), suffix(), text);
        // The text is rebuilt with the field's prefix, formatting and unit, so the limit appears
        // as the field would show it.
        text = prefix() + textFromValue(grenze) + suffix();
        // fixup() is const in Qt's interface; the report changes nothing of the field.
        const auto mitEinheit = [this](double wert) { return textFromValue(wert) + suffix(); };
        emit const_cast<Zahlfeld*>(this)->Begrenzt(Begrenzungstext(
            getippt, mitEinheit(grenze), mitEinheit(minimum()), mitEinheit(maximum())));
        return;
    }
    // Text that is in range or unreadable gets the base class's usual handling.
    QDoubleSpinBox::fixup(text);
}

Ganzzahlfeld::Ganzzahlfeld(QWidget* parent) : QSpinBox(parent) {}

QValidator::State Ganzzahlfeld::validate(QString& text, int& pos) const {
    const QValidator::State zustand = QSpinBox::validate(text, pos);
    if (zustand != QValidator::Invalid) {
        return zustand;
    }
    const std::optional<double> zahl = zahlIn(*this, prefix(), suffix(), text);
    // Only whole numbers are let through: in a range of 1 to 16, "20" becomes Intermediate, but
    // "20.5" stays Invalid.
    return zahl && std::floor(*zahl) == *zahl && (*zahl < minimum() || *zahl > maximum())
               ? QValidator::Intermediate
               : QValidator::Invalid;
}

void Ganzzahlfeld::fixup(QString& text) const {
    const std::optional<double> zahl = zahlIn(*this, prefix(), suffix(), text);
    if (zahl && (*zahl < minimum() || *zahl > maximum())) {
        // The limit is picked by comparison instead of std::clamp because the parsed value is a
        // double and the limits are ints.
        const int grenze = *zahl < minimum() ? minimum() : maximum();
        const QString getippt = ohneEinheit(prefix(), suffix(), text);
        text = prefix() + textFromValue(grenze) + suffix();
        const auto mitEinheit = [this](int wert) { return textFromValue(wert) + suffix(); };
        emit const_cast<Ganzzahlfeld*>(this)->Begrenzt(Begrenzungstext(
            getippt, mitEinheit(grenze), mitEinheit(minimum()), mitEinheit(maximum())));
        return;
    }
    QSpinBox::fixup(text);
}

Begrenzungshinweis::Begrenzungshinweis(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    QPalette farben = palette();
    // The note is orange, set through the WindowText role, and stays hidden until the first
    // report.
    farben.setColor(QPalette::WindowText, QColor(215, 110, 0));
    setPalette(farben);
    hide();
}

void Begrenzungshinweis::Beobachten(QAbstractSpinBox* feld, const QString& name) {
    const auto melden = [this, name](const QString& hinweis) {
        Melden(name + QStringLiteral(": ") + hinweis + QLatin1Char('.'));
    };
    // The cast decides which Begrenzt signal to connect; any other spin box gets only the
    // editingFinished handling below.
    if (auto* zahl = qobject_cast<Zahlfeld*>(feld)) {
        connect(zahl, &Zahlfeld::Begrenzt, this, melden);
    } else if (auto* ganz = qobject_cast<Ganzzahlfeld*>(feld)) {
        connect(ganz, &Ganzzahlfeld::Begrenzt, this, melden);
    }
    // A value taken as typed ends the note; one changed on the way keeps it.
    connect(feld, &QAbstractSpinBox::editingFinished, this, [this] {
        // One flag serves every watched field, so an edit without a report clears a note left by
        // an earlier one.
        if (!gemeldet_) {
            Leeren();
        }
        gemeldet_ = false;
    });
}

// Other callers can report here too, and the editingFinished that follows the report leaves it
// standing.
void Begrenzungshinweis::Melden(const QString& text) {
    setText(text);
    show();
    gemeldet_ = true;
}

void Begrenzungshinweis::Leeren() {
    clear();
    hide();
}

}  // namespace fw::ui
