#pragma once
// Where the drawing's texts go: the name beside each marked point (the ends of a coil, pads 1 and
// 2) and the note over the drawing, so that no text covers another text or a marking ring. Two
// pads of a coil on several layers can lie a few pixels apart, and a fitted coil's outer end lies
// at the top edge, where the note stands first.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace fw::ui {

// A marked point and the size of its text.
struct Markierung {
    QPointF Punkt;
    QSizeF Text;
};

struct Beschriftung {
    std::vector<QRectF> Ringe;  // around each point, as far as the ring's white edge reaches
    std::vector<QRectF> Texte;  // each point's text, in the order of the points
    std::optional<QRectF> Hinweis;
};

// The half width of a marking ring with its edge.
inline constexpr double kRingHalb = 8;

// Each point's text beside its ring at the first of its places (above right, below right, above
// left, below left, right, left, above, below; then the first four a line further out, up to
// three lines) that lies inside `flaeche` and covers no ring, no text placed before it and none
// of `frei`; where none does, the first place inside `flaeche`. With `hinweis`, the note of that
// size goes at the top left of `flaeche`, or where that covers a ring or a text, at its bottom
// left, else back at the top.
Beschriftung BeschriftungPlatzieren(const std::vector<Markierung>& punkte, const QRectF& flaeche,
                                    const std::vector<QRectF>& frei,
                                    std::optional<QSizeF> hinweis = std::nullopt);

}  // namespace fw::ui
