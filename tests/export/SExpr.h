#pragma once
// A small reader for the S-expressions of KiCad files, enough to take a written footprint apart:
// lists, bare atoms and quoted strings with backslash escapes. Malformed text throws.

#include <charconv>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fw::test {

// A complete dot-decimal number and nothing else, whatever the locale.
inline bool ZahlLesen(std::string_view text, double& wert) {
    const char* ende = text.data() + text.size();
    const auto [p, fehler] = std::from_chars(text.data(), ende, wert);
    return fehler == std::errc{} && p == ende;
}

struct SExpr {
    bool Liste = false;
    bool Zitiert = false;  // an atom written in quotes
    std::string Atom;
    std::vector<SExpr> Kinder;

    // The head symbol of a list: "fp_line" for (fp_line ...).
    const std::string& Kopf() const {
        if (!Liste || Kinder.empty() || Kinder.front().Liste) {
            throw std::runtime_error("list without a head symbol");
        }
        return Kinder.front().Atom;
    }
    bool Ist(std::string_view kopf) const {
        return Liste && !Kinder.empty() && !Kinder.front().Liste && Kinder.front().Atom == kopf;
    }
    // The first child list with the given head; throws if there is none.
    const SExpr& Teil(std::string_view kopf) const {
        for (const SExpr& k : Kinder) {
            if (k.Ist(kopf)) {
                return k;
            }
        }
        throw std::runtime_error("no (" + std::string(kopf) + " ...) in (" + Kopf() + " ...)");
    }
    bool Hat(std::string_view kopf) const {
        for (const SExpr& k : Kinder) {
            if (k.Ist(kopf)) {
                return true;
            }
        }
        return false;
    }
    // The i-th element as a number; only a complete dot-decimal number is accepted.
    double Zahl(std::size_t i) const {
        const SExpr& k = Kinder.at(i);
        double wert = 0;
        if (k.Liste || k.Zitiert || !ZahlLesen(k.Atom, wert)) {
            throw std::runtime_error("not a number: '" + k.Atom + "'");
        }
        return wert;
    }
};

class SExprLeser {
  public:
    explicit SExprLeser(std::string_view text) : text_(text) {}

    // The one expression of the text; anything but white space after it is an error.
    SExpr Ganz() {
        SExpr e = lesen();
        leerraum();
        if (pos_ != text_.size()) {
            throw std::runtime_error("text after the expression");
        }
        return e;
    }

  private:
    void leerraum() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }

    SExpr lesen() {
        leerraum();
        if (pos_ >= text_.size()) {
            throw std::runtime_error("unexpected end");
        }
        SExpr e;
        const char c = text_[pos_];
        if (c == '(') {
            ++pos_;
            e.Liste = true;
            for (;;) {
                leerraum();
                if (pos_ >= text_.size()) {
                    throw std::runtime_error("unclosed list");
                }
                if (text_[pos_] == ')') {
                    ++pos_;
                    return e;
                }
                e.Kinder.push_back(lesen());
            }
        }
        if (c == ')') {
            throw std::runtime_error("unexpected ')'");
        }
        if (c == '"') {
            ++pos_;
            e.Zitiert = true;
            for (;;) {
                if (pos_ >= text_.size()) {
                    throw std::runtime_error("unclosed string");
                }
                const char z = text_[pos_++];
                if (z == '"') {
                    return e;
                }
                if (z == '\\') {
                    if (pos_ >= text_.size()) {
                        throw std::runtime_error("unclosed string");
                    }
                    const char n = text_[pos_++];
                    e.Atom += n == 'n' ? '\n' : n;
                } else {
                    e.Atom += z;
                }
            }
        }
        while (pos_ < text_.size() && text_[pos_] != '(' && text_[pos_] != ')' &&
               text_[pos_] != '"' && text_[pos_] != ' ' && text_[pos_] != '\n' &&
               text_[pos_] != '\r' && text_[pos_] != '\t') {
            e.Atom += text_[pos_++];
        }
        return e;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

inline SExpr SExprLesen(std::string_view text) {
    return SExprLeser(text).Ganz();
}

}  // namespace fw::test
