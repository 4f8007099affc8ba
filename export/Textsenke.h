#pragma once
// A file's text handed on piece by piece as it is formed, so that no writer holds the whole text:
// a script of 100000 turns is tens of megabytes.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace fw {

class Textsenke {
  public:
    virtual ~Textsenke() = default;
    virtual void Schreiben(std::string_view stueck) = 0;
};

// Forms the text of one file into the sink it is given.
using Texterzeuger = std::function<void(Textsenke&)>;

// Collects the pieces into one text, for the whole-text functions.
class Textsammler final : public Textsenke {
  public:
    explicit Textsammler(std::string& ziel) : ziel_(ziel) {}
    void Schreiben(std::string_view stueck) override { ziel_ += stueck; }

  private:
    std::string& ziel_;
};

// The text formed by `erzeuger` as one string.
std::string GanzerText(const Texterzeuger& erzeuger);

// Gathers the many small appends of a formatter into pieces of a few ten kilobytes, so that a file
// gets few large writes. The formatter appends to Text() and calls Weitergeben() at a convenient
// point, e.g. after each line; Abschliessen() hands on the rest.
class Textpuffer {
  public:
    static constexpr std::size_t kStueckgroesse = 64 * 1024;

    explicit Textpuffer(Textsenke& senke) : senke_(senke) { text_.reserve(kStueckgroesse + 256); }
    Textpuffer(const Textpuffer&) = delete;
    Textpuffer& operator=(const Textpuffer&) = delete;

    std::string& Text() { return text_; }
    void Weitergeben() {
        if (text_.size() >= kStueckgroesse) {
            Abschliessen();
        }
    }
    void Abschliessen();

  private:
    Textsenke& senke_;
    std::string text_;
};

}  // namespace fw
