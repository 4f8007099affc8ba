/*
 * Places labels greedily, one point after another. Every ring's square is reserved first. Each
 * text then tries its candidate places in order and takes the first one inside the area that
 * overlaps nothing taken so far. The chosen rectangle is added to the taken list, so earlier
 * points get the better places. The note is placed last and is tested against rings and texts
 * only.
 */
#include "ui/ansicht/Beschriftung.h"

#include <algorithm>

namespace fw::ui {

namespace {

bool frei(const QRectF& r, const std::vector<QRectF>& belegt) {
    return std::none_of(belegt.begin(), belegt.end(),
                        [&](const QRectF& b) { return r.intersects(b); });
}

}  // namespace

Beschriftung BeschriftungPlatzieren(const std::vector<Markierung>& punkte, const QRectF& flaeche,
                                    const std::vector<QRectF>& freizuhalten,
                                    std::optional<QSizeF> hinweis) {
    Beschriftung b;
    for (const Markierung& m : punkte) {
        // A 16 by 16 square centred on the point; a point at (100, 50) gives the rectangle at (92,
        // 42).
        b.Ringe.emplace_back(m.Punkt - QPointF(kRingHalb, kRingHalb),
                             QSizeF(2 * kRingHalb, 2 * kRingHalb));
    }
    std::vector<QRectF> belegt = freizuhalten;
    belegt.insert(belegt.end(), b.Ringe.begin(), b.Ringe.end());
    // The near edge of a text lies 10 px from the point, 2 px beyond the ring's edge.
    constexpr double kAbstand = kRingHalb + 2;
    for (const Markierung& m : punkte) {
        const double w = m.Text.width();
        const double h = m.Text.height();
        const QPointF p = m.Punkt;
        std::vector<QPointF> ecken = {
            {p.x() + kAbstand, p.y() - h - 4},     {p.x() + kAbstand, p.y() + 4},
            {p.x() - kAbstand - w, p.y() - h - 4}, {p.x() - kAbstand - w, p.y() + 4},
            {p.x() + kAbstand, p.y() - h / 2},     {p.x() - kAbstand - w, p.y() - h / 2},
            {p.x() - w / 2, p.y() - kAbstand - h}, {p.x() - w / 2, p.y() + kAbstand},
        };
        // Where all of these are taken (pads side by side at an edge), a line further away.
        for (int zeile = 1; zeile <= 3; ++zeile) {
            // With a text 12 high, the shifts are 14, 28 and 42. Even indices (above) move up and
            // odd ones (below) move down, which adds 12 places to the first 8.
            const double weiter = zeile * (h + 2);
            for (std::size_t i = 0; i < 4; ++i) {
                const QPointF e = ecken[i];
                ecken.emplace_back(e.x(), i % 2 == 0 ? e.y() - weiter : e.y() + weiter);
            }
        }
        std::optional<QRectF> gewaehlt;
        std::optional<QRectF> ersterDrinnen;
        for (const QPointF& ecke : ecken) {
            const QRectF r(ecke, m.Text);
            if (!flaeche.contains(r)) {
                continue;
            }
            if (!ersterDrinnen) {
                ersterDrinnen = r;
            }
            if (frei(r, belegt)) {
                gewaehlt = r;
                break;
            }
        }
        // If no place is free, the first place inside the area is used even though it overlaps; if
        // none is inside, the above-right place is used.
        const QRectF r = gewaehlt.value_or(ersterDrinnen.value_or(QRectF(ecken[0], m.Text)));
        b.Texte.push_back(r);
        belegt.push_back(r);
    }
    if (hinweis) {
        const QRectF oben(flaeche.topLeft(), *hinweis);
        const QRectF unten(QPointF(flaeche.left(), flaeche.bottom() - hinweis->height()), *hinweis);
        std::vector<QRectF> marken = b.Ringe;
        marken.insert(marken.end(), b.Texte.begin(), b.Texte.end());
        // The note goes at the top when the top is free, and also when the bottom is taken too; it
        // goes at the bottom only when the top is taken and the bottom is free.
        b.Hinweis = frei(oben, marken) || !frei(unten, marken) ? oben : unten;
    }
    return b;
}

}  // namespace fw::ui
