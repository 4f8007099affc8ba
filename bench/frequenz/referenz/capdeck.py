#!/usr/bin/env python3
"""FastCap2 input for a coil's winding capacitance on its board, with the solder mask.

The copper is read from the coil's own DXF drawing (`flachwickel-cli ... --dxf coil.dxf`): its
centre lines give the path, in order, and the outline beside the first one the track's width.
Square and rectangular coils (pieces along the axes) are written; a slanted piece (the one to a
via) is left out of the copper but counts in the path length, and via barrels are left out.
Round coils are refused: their half circles would need a polar mesh of the board's faces.

    bench/frequenz/referenz/capdeck.py --dxf coil.dxf --copper-um 35 --board-mm 1.6 \
        --board-er 4.5 --mask-er 3.5 --mask-um 20 --level 1 --run

The voltage falls evenly along the path: the copper is cut into conductors about --cond-mm long
(half circles into their chords), each named after its potential ("p0.4375"), so that the
floating coil's capacitance is C = v·M·v − (1·M·v)²/(1·M·1) over the solver's matrix M with the
potentials v. A solver that reads FC_ENERGY from the environment and prints
"FC_ENERGY vMv … 1Mv … 1M1 …" after solving only for v and for all ones (two solves instead of
one per conductor) is used as such; otherwise the matrix it prints is read.

The board is a slab under layer 1 (between layers 1 and 2 with two layers), 3 mm beyond the
copper, its faces dielectric interfaces; the mask fills the gaps to the copper's top and lies
--mask-um over it, flat, on the coil's side(s) (with one layer the far face stays bare). Panels
are graded towards the copper's edges, halving from --coarse-mm down to 20 µm / 2^level at the
edges, where the bound charge crowds; the copper's faces likewise. Lengths in mm; the deck in m.
Prints C in farad (and the panel count on standard error).
"""

import argparse
import math
import os
import re
import subprocess
import sys
import tempfile


def parse():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--dxf", required=True, help="the coil's DXF drawing (flachwickel-cli --dxf)")
    p.add_argument("--copper-um", type=float, default=35)
    p.add_argument("--board-mm", type=float, default=1.6, help="board (one layer) or layer gap")
    p.add_argument("--board-er", type=float, default=4.5)
    p.add_argument("--mask-er", type=float, default=3.5, help="0: no mask")
    p.add_argument("--mask-um", type=float, default=20)
    p.add_argument("--margin-mm", type=float, default=3, help="board beyond the copper")
    p.add_argument("--level", type=int, default=1, help="refinement: edge panels 20 µm / 2^level")
    p.add_argument("--coarse-mm", type=float, default=0.6, help="largest panel near the coil")
    p.add_argument("--cond-mm", type=float, default=1.0, help="conductor length along the path")
    p.add_argument("--in-air", action="store_true", help="no board and no mask")
    p.add_argument("--out", help="folder for the deck (default: a temporary one)")
    p.add_argument("--depth", type=int, default=5,
                   help="fastcap's partitioning depth (deeper ones did not converge here)")
    p.add_argument("--run", action="store_true", help="run fastcap (on the PATH) and print C")
    return p.parse_args()


# ---- the coil from its DXF drawing -------------------------------------------------------------


def dxf_entities(path):
    with open(path) as f:
        zeilen = [z.strip() for z in f.read().split("\n")]
    entities = []
    cur = None
    for i in range(0, len(zeilen) - 1, 2):
        code, wert = zeilen[i], zeilen[i + 1]
        if code == "0":
            cur = {"type": wert}
            entities.append(cur)
        elif cur is not None and code not in cur:
            cur[code] = wert
    return [e for e in entities if e["type"] in ("LINE", "ARC")]


def coil_pieces(path):
    """Centre-line pieces in path order: (layer, kind, a, b, extra), a and b as (x, y)."""
    ents = dxf_entities(path)
    pieces = []
    half = None
    for i, e in enumerate(ents):
        if e.get("6") != "CENTER":
            continue
        if e["type"] == "LINE":
            a = (float(e["10"]), float(e["20"]))
            b = (float(e["11"]), float(e["21"]))
            pieces.append([e["8"], "line", a, b, None])
            if half is None:
                o = ents[i + 1]
                m = (0.5 * (float(o["10"]) + float(o["11"])), 0.5 * (float(o["20"]) + float(o["21"])))
                ux, uy = b[0] - a[0], b[1] - a[1]
                n = math.hypot(ux, uy)
                half = abs(-(m[0] - a[0]) * uy / n + (m[1] - a[1]) * ux / n)
        else:
            c = (float(e["10"]), float(e["20"]))
            r = float(e["40"])
            t0, t1 = math.radians(float(e["50"])), math.radians(float(e["51"]))
            if t1 <= t0:
                t1 += 2 * math.pi
            a = (c[0] + r * math.cos(t0), c[1] + r * math.sin(t0))
            b = (c[0] + r * math.cos(t1), c[1] + r * math.sin(t1))
            pieces.append([e["8"], "arc", a, b, [c, r, t0, t1]])
            if half is None:
                half = float(ents[i + 1]["40"]) - r
    # The drawing's coordinates carry six decimals: ends meant to meet may differ in the last,
    # which would leave slivers a nanometre wide between pieces. Snap them together.
    def snap(werte):
        karte = {}
        vorher = None
        for w in sorted(set(werte)):
            karte[w] = w if vorher is None or w - vorher > 1e-4 else karte[vorher]
            vorher = w
        return karte

    xs = snap([q[0] for p in pieces for q in (p[2], p[3])] + [p[4][0][0] for p in pieces if p[4]])
    ys = snap([q[1] for p in pieces for q in (p[2], p[3])] + [p[4][0][1] for p in pieces if p[4]])
    for p in pieces:
        p[2] = (xs[p[2][0]], ys[p[2][1]])
        p[3] = (xs[p[3][0]], ys[p[3][1]])
        if p[4]:
            p[4][0] = (xs[p[4][0][0]], ys[p[4][0][1]])
    # Chain: each piece starts where the one before ended (the first as it matches the second).
    def d(p, q):
        return math.hypot(p[0] - q[0], p[1] - q[1])

    def turn(p):
        p[2], p[3] = p[3], p[2]
        if p[4] is not None:
            p[4][2], p[4][3] = p[4][3], p[4][2]

    if len(pieces) > 1 and min(d(pieces[0][2], pieces[1][2]), d(pieces[0][2], pieces[1][3])) < min(
        d(pieces[0][3], pieces[1][2]), d(pieces[0][3], pieces[1][3])
    ):
        turn(pieces[0])
    for k in range(1, len(pieces)):
        if d(pieces[k][3], pieces[k - 1][3]) < d(pieces[k][2], pieces[k - 1][3]):
            turn(pieces[k])
    return pieces, 2 * half


def length(p):
    if p[1] == "line":
        return math.hypot(p[3][0] - p[2][0], p[3][1] - p[2][1])
    c, r, t0, t1 = p[4]
    return r * abs(t1 - t0)


# ---- grading --------------------------------------------------------------------------------


def graded(a, b, h_a, h_b, hmax):
    """Points from a to b: h_a at a, h_b at b (None: no grading there), doubling up to hmax."""
    n = b - a
    if n <= 0:
        return [a, b]
    links, rechts = [], []
    x, h = 0.0, h_a
    while h is not None and h < hmax and x + h < 0.5 * n:
        links.append(h)
        x += h
        h *= 2
    y, h = 0.0, h_b
    while h is not None and h < hmax and y + h < 0.5 * n:
        rechts.append(h)
        y += h
        h *= 2
    mitte = n - x - y
    if mitte < 1e-9 * n:
        schritte = links + rechts[::-1]
    else:
        k = max(1, math.ceil(mitte / hmax - 1e-9))
        schritte = links + [mitte / k] * k + rechts[::-1]
    pts = [a]
    for s in schritte:
        pts.append(pts[-1] + s)
    pts[-1] = b
    return pts


def split(a, b, cuts, h_a, h_b, hmax, edges):
    """graded() on each stretch between the cuts; grading at a cut only where it is an edge."""
    punkte = sorted({a, b, *[c for c in cuts if a < c < b]})
    out = [a]
    for u, v in zip(punkte, punkte[1:]):
        ha = h_a if u == a else (edges if u in cuts else None)
        hb = h_b if v == b else (edges if v in cuts else None)
        out += graded(u, v, ha, hb, hmax)[1:]
    return out


# ---- panel files ----------------------------------------------------------------------------


class Panels:
    def __init__(self):
        self.files = {}  # name -> list of lines

    def quad(self, name, cond, pts):
        self.files.setdefault(name, []).append(
            "Q " + cond + " " + " ".join(f"{c * 1e-3:.9e}" for p in pts for c in p)
        )

    def tri(self, name, cond, pts):
        self.files.setdefault(name, []).append(
            "T " + cond + " " + " ".join(f"{c * 1e-3:.9e}" for p in pts for c in p)
        )

    def count(self):
        return sum(len(v) for v in self.files.values())

    def write(self, folder):
        for name, lines in self.files.items():
            with open(os.path.join(folder, name), "w") as f:
                f.write("0 " + name + "\n" + "\n".join(lines) + "\n")


def rect_panels(P, name, cond, plane, us, vs, skip=None):
    """A rectangle in a plane of constant x, y or z (plane = (axis, value)), split at us × vs."""
    axis, wert = plane
    for u0, u1 in zip(us, us[1:]):
        for v0, v1 in zip(vs, vs[1:]):
            if u1 - u0 < 1e-7 or v1 - v0 < 1e-7:
                continue
            if skip and skip(0.5 * (u0 + u1), 0.5 * (v0 + v1)):
                continue
            ecken = [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]
            pts = []
            for u, v in ecken:
                if axis == "z":
                    pts.append((u, v, wert))
                elif axis == "y":
                    pts.append((u, wert, v))
                else:
                    pts.append((wert, u, v))
            P.quad(name, cond, pts)


# ---- the deck -------------------------------------------------------------------------------


class Deck:
    def __init__(self, arg):
        self.arg = arg
        self.pieces, self.w = coil_pieces(arg.dxf)
        self.t = arg.copper_um * 1e-3
        self.h0 = 0.02 / 2**arg.level
        self.coarse = arg.coarse_mm / 2 ** max(0, arg.level - 1)
        self.along = 0.5 / 2**arg.level
        self.mask = arg.mask_er > 0 and not arg.in_air
        self.eb = 1.0 if arg.in_air else arg.board_er
        self.em = arg.mask_er if self.mask else 1.0
        self.lm = arg.mask_um * 1e-3
        self.layers = []
        for p in self.pieces:
            if p[0] not in self.layers:
                self.layers.append(p[0])
        if len(self.layers) > 2:
            sys.exit("capdeck: one or two layers")
        self.H = arg.board_mm
        gesamt = sum(length(p) for p in self.pieces)
        s = 0.0
        for p in self.pieces:
            p.append(s / gesamt)
            s += length(p)
            p.append(s / gesamt)
        self.P = Panels()

    # layer k (0, 1): copper z range, the board face it sits on, and which side is outside
    def zrange(self, k):
        return (0.0, self.t) if k == 0 else (-self.H - self.t, -self.H)

    def face_z(self, k):
        return 0.0 if k == 0 else -self.H

    def out_sign(self, k):
        return 1 if k == 0 else -1

    def cond_name(self, v):
        return f"p{v:.7f}"

    # -- square coils --------------------------------------------------------------------------

    def boxes(self):
        """Axis-aligned copper boxes (x0, x1, y0, y1, layer, potential); each corner square
        belongs to the piece that ends there."""
        out = []
        w2 = 0.5 * self.w
        for i, p in enumerate(self.pieces):
            if p[1] != "line":
                continue
            (ax, ay), (bx, by) = p[2], p[3]
            if abs(ax - bx) > 1e-6 and abs(ay - by) > 1e-6:
                continue  # slanted: left out
            L = length(p)
            if L < 1e-9:
                continue
            ux, uy = (bx - ax) / L, (by - ay) / L

            def senkrecht(q):
                if q is None or q[1] != "line" or q[0] != p[0]:
                    return False
                qx, qy = q[3][0] - q[2][0], q[3][1] - q[2][1]
                n = math.hypot(qx, qy)
                if n < 1e-9 or (abs(qx) > 1e-6 and abs(qy) > 1e-6):
                    return False
                return abs(qx * ux + qy * uy) / n < 1e-6

            vor = self.pieces[i - 1] if i > 0 else None
            nach = self.pieces[i + 1] if i + 1 < len(self.pieces) else None
            s0 = w2 if senkrecht(vor) else 0.0
            s1 = L + (w2 if senkrecht(nach) else 0.0)
            n = max(1, math.ceil((s1 - s0) / self.arg.cond_mm))
            ende = s1 > L  # the corner square: an outer edge
            anfang = vor is None or vor[0] != p[0] or vor[1] != "line"
            for k in range(n):
                a = s0 + (s1 - s0) * k / n
                b = s0 + (s1 - s0) * (k + 1) / n
                v = p[5] + (p[6] - p[5]) * min(max(0.5 * (a + b), 0.0), L) / L
                xa, ya = ax + a * ux, ay + a * uy
                xb, yb = ax + b * ux, ay + b * uy
                ga = k == 0 and anfang
                gb = k == n - 1 and (ende or nach is None)
                if abs(ux) > 0.5:
                    box = (min(xa, xb), max(xa, xb), ya - w2, ya + w2)
                    g = (ga, gb, True, True) if ux > 0 else (gb, ga, True, True)
                else:
                    box = (xa - w2, xa + w2, min(ya, yb), max(ya, yb))
                    g = (True, True, ga, gb) if uy > 0 else (True, True, gb, ga)
                out.append(box + (self.layers.index(p[0]), v, g, i))
        return out

    def square(self):
        P = self.P
        boxes = self.boxes()
        x0 = min(b[0] for b in boxes) - self.arg.margin_mm
        x1 = max(b[1] for b in boxes) + self.arg.margin_mm
        y0 = min(b[2] for b in boxes) - self.arg.margin_mm
        y1 = max(b[3] for b in boxes) + self.arg.margin_mm
        self.outline = (x0, x1, y0, y1)
        self.core = (x0 + self.arg.margin_mm, x1 - self.arg.margin_mm, y0 + self.arg.margin_mm, y1 - self.arg.margin_mm)
        h0, along, w = self.h0, self.along, self.w
        wide = w / 4
        for i, b in enumerate(boxes):
            bx0, bx1, by0, by1, k, v, g, _ = b
            gx0, gx1, gy0, gy1 = (h0 if f else None for f in g)
            z0, z1 = self.zrange(k)
            name = self.cond_name(v)
            # Faces of boxes touching it (same layer, sharing a plane): their extent on that face.
            def touching(axis, wert):
                rs = []
                for j, c in enumerate(boxes):
                    if j == i or c[4] != k:
                        continue
                    if axis == "x" and (abs(c[0] - wert) < 1e-9 or abs(c[1] - wert) < 1e-9):
                        if c[2] < by1 - 1e-9 and c[3] > by0 + 1e-9:
                            rs.append((max(c[2], by0), min(c[3], by1)))
                    if axis == "y" and (abs(c[2] - wert) < 1e-9 or abs(c[3] - wert) < 1e-9):
                        if c[0] < bx1 - 1e-9 and c[1] > bx0 + 1e-9:
                            rs.append((max(c[0], bx0), min(c[1], bx1)))
                return rs

            def cuts_of(rs):
                return [c for r in rs for c in r]

            xs = graded(bx0, bx1, gx0, gx1, along if bx1 - bx0 > w * 1.01 else wide)
            ys = graded(by0, by1, gy0, gy1, along if by1 - by0 > w * 1.01 else wide)
            zs = graded(z0, z1, h0, h0, self.t / 2)
            oben = "cu_top.qui" if k == 0 else "cu_bot_out.qui"
            unten = "cu_board.qui"
            zo = z1 if k == 0 else z0
            zu = z0 if k == 0 else z1
            rect_panels(P, oben, name, ("z", zo), xs, ys)
            rect_panels(P, unten, name, ("z", zu), xs, ys)
            for wert in (bx0, bx1):
                rs = touching("x", wert)
                us = split(by0, by1, cuts_of(rs), gy0, gy1, along if by1 - by0 > w * 1.01 else wide, h0)
                skip = (lambda rs: lambda u, _v: any(a < u < b for a, b in rs))(rs)
                rect_panels(P, "cu_side.qui", name, ("x", wert), us, zs, skip)
            for wert in (by0, by1):
                rs = touching("y", wert)
                us = split(bx0, bx1, cuts_of(rs), gx0, gx1, along if bx1 - bx0 > w * 1.01 else wide, h0)
                skip = (lambda rs: lambda u, _v: any(a < u < b for a, b in rs))(rs)
                rect_panels(P, "cu_side.qui", name, ("y", wert), us, zs, skip)
        if self.arg.in_air:
            return
        # the planes see the pieces whole
        stuecke = {}
        for b in boxes:
            r = stuecke.get(b[7])
            stuecke[b[7]] = b[:5] if r is None else (
                min(r[0], b[0]), max(r[1], b[1]), min(r[2], b[2]), max(r[3], b[3]), b[4])
        for k in range(len(self.layers)):
            rects = [r[:4] for r in stuecke.values() if r[4] == k]
            self.plane_rect(k, rects, "board", boxes_too=False)
            if self.mask:
                self.plane_rect(k, rects, "mask", boxes_too=True)
        if len(self.layers) == 1:
            # the bare far face of the board, graded under the coil's edges a little
            rects = [r[:4] for r in stuecke.values()]
            self.plane_rect(0, rects, "far", boxes_too=True)
        else:
            pass  # with two layers the board's faces carry the copper of layers 1 and 2
        self.edges()

    def plane_rect(self, k, rects, kind, boxes_too):
        """A plane over the whole board: free rectangles (and the copper's own, boxes_too),
        graded towards the copper's edges."""
        x0, x1, y0, y1 = self.outline
        xs = sorted({x0, x1, *[r[0] for r in rects], *[r[1] for r in rects]})
        ys = sorted({y0, y1, *[r[2] for r in rects], *[r[3] for r in rects]})

        def belegt(cx, cy):
            return any(r[0] < cx < r[1] and r[2] < cy < r[3] for r in rects)

        # free cells of the coarse grid, merged along y where the x-stretch stays the same
        cells = []
        for i in range(len(xs) - 1):
            j = 0
            while j < len(ys) - 1:
                cx = 0.5 * (xs[i] + xs[i + 1])
                frei = not belegt(cx, 0.5 * (ys[j] + ys[j + 1]))
                j2 = j + 1
                while j2 < len(ys) - 1 and (not belegt(cx, 0.5 * (ys[j2] + ys[j2 + 1]))) == frei:
                    j2 += 1
                if frei or boxes_too:
                    cells.append((xs[i], xs[i + 1], ys[j], ys[j2], frei))
                j = j2
        # The board far face under one layer sees the coil from a board's thickness away.
        h0 = self.h0 if kind != "far" else max(self.h0, self.H / 4)
        coarse = self.coarse if kind != "far" else max(self.coarse, self.H)
        eps = 1e-9

        def kante_x(wert, ya, yb):
            return any(
                (abs(r[0] - wert) < eps or abs(r[1] - wert) < eps) and r[2] < yb - eps and r[3] > ya + eps
                for r in rects
            )

        def kante_y(wert, xa, xb):
            return any(
                (abs(r[2] - wert) < eps or abs(r[3] - wert) < eps) and r[0] < xb - eps and r[1] > xa + eps
                for r in rects
            )

        if kind == "board":
            z = self.face_z(k)
            name = f"board{k}.qui"
        elif kind == "mask":
            z0, z1 = self.zrange(k)
            z = z1 + self.lm if k == 0 else z0 - self.lm
            name = f"mask{k}.qui"
        else:
            z = -self.H
            name = "far.qui"
        for cx0, cx1, cy0, cy1, frei in cells:
            # grading towards the cell's sides that run along copper, and the cuts in between
            ycuts = [
                y
                for r in rects
                for y in (r[2], r[3])
                if cy0 < y < cy1 and any(abs(r[i] - c) < eps for i in (0, 1) for c in (cx0, cx1))
            ]
            innen = self.core[0] <= cx0 and cx1 <= self.core[1] and self.core[2] <= cy0 and cy1 <= self.core[3]
            grob = coarse if not innen or kind == "far" else max(self.along, h0)
            hx0 = h0 if kante_x(cx0, cy0, cy1) else None
            hx1 = h0 if kante_x(cx1, cy0, cy1) else None
            hy0 = h0 if kante_y(cy0, cx0, cx1) else None
            hy1 = h0 if kante_y(cy1, cx0, cx1) else None
            us = graded(cx0, cx1, hx0, hx1, grob if frei else max(self.along, self.w / 4))
            vs = split(cy0, cy1, ycuts, hy0, hy1, grob if frei else self.along, h0)
            rect_panels(self.P, name, "d", ("z", z), us, vs)
        self.dlines = getattr(self, "dlines", [])
        cx, cy = 0.5 * (x0 + x1), 0.5 * (y0 + y1)
        if kind == "board":
            aussen = self.em
            self.dlines.append((name, aussen, self.eb, (cx, cy, z + self.out_sign(k))))
        elif kind == "mask":
            self.dlines.append((name, 1.0, self.em, (cx, cy, z + self.out_sign(k))))
        else:
            self.dlines.append((name, 1.0, self.eb, (cx, cy, z - 1)))

    def edges(self):
        """The board's and the mask's edges, coarse."""
        x0, x1, y0, y1 = self.outline
        schichten = [(-self.H, 0.0, self.eb)]
        if self.mask:
            schichten.append((0.0, self.t + self.lm, self.em))
            if len(self.layers) == 2:
                schichten.append((-self.H - self.t - self.lm, -self.H, self.em))
        for n, (za, zb, e) in enumerate(schichten):
            zs = graded(za, zb, None, None, max(0.05, (zb - za) / 4))
            for seite, (achse, wert, a, b, ref) in enumerate(
                [
                    ("x", x0, y0, y1, (x0 - 1, 0.5 * (y0 + y1))),
                    ("x", x1, y0, y1, (x1 + 1, 0.5 * (y0 + y1))),
                    ("y", y0, x0, x1, (0.5 * (x0 + x1), y0 - 1)),
                    ("y", y1, x0, x1, (0.5 * (x0 + x1), y1 + 1)),
                ]
            ):
                name = f"edge{n}_{seite}.qui"
                us = graded(a, b, None, None, 1.0)
                rect_panels(self.P, name, "d", (achse, wert), us, zs)
                self.dlines.append((name, 1.0, e, (ref[0], ref[1], 0.5 * (za + zb))))

    # -- list file and run ---------------------------------------------------------------------

    def write(self, folder):
        if any(p[1] == "arc" for p in self.pieces):
            sys.exit("capdeck: only coils of straight pieces (square, rectangular)")
        self.square()
        self.P.write(folder)
        zeilen = ["* winding capacitance on a board"]
        leiter = [n for n in ("cu_top.qui", "cu_side.qui", "cu_bot_out.qui", "cu_board.qui") if n in self.P.files]
        for i, n in enumerate(leiter):
            e = self.eb if n == "cu_board.qui" else self.em
            plus = " +" if i + 1 < len(leiter) else ""
            zeilen.append(f"C {n} {e!r} 0 0 0{plus}")
        for name, aussen, innen, ref in getattr(self, "dlines", []):
            r = " ".join(f"{c * 1e-3!r}" for c in ref)
            zeilen.append(f"D {name} {aussen!r} {innen!r} 0 0 0 {r}")
        with open(os.path.join(folder, "coil.lst"), "w") as f:
            f.write("\n".join(zeilen) + "\n")
        print(f"capdeck: {self.P.count()} panels in {folder}", file=sys.stderr)


def ergebnis(text):
    m = re.search(r"FC_ENERGY vMv (\S+) 1Mv (\S+) 1M1 (\S+) C_float (\S+)", text)
    if m:
        return float(m.group(4))
    # the printed matrix: rows "name%GROUPn k  c1 c2 …" after the unit line
    m = re.search(r"CAPACITANCE MATRIX, (\w+)", text)
    skala = {"femtofarads": 1e-15, "picofarads": 1e-12, "nanofarads": 1e-9, "microfarads": 1e-6,
             "millifarads": 1e-3, "farads": 1}[m.group(1)]
    zeilen = {}
    for z in text[m.end():].splitlines():
        t = z.split()
        if len(t) > 2 and t[0].startswith("p") and "%" in t[0]:
            zeilen.setdefault(t[0], []).extend(float(x) for x in t[2:])
    namen = list(zeilen)
    v = [float(n[1:].split("%")[0]) for n in namen]
    M = [[x * skala for x in zeilen[n]] for n in namen]
    vmv = sum(v[i] * M[i][j] * v[j] for i in range(len(v)) for j in range(len(v)))
    omv = sum(M[i][j] * v[j] for i in range(len(v)) for j in range(len(v)))
    omo = sum(sum(r) for r in M)
    return vmv - omv * omv / omo


def main():
    arg = parse()
    folder = arg.out or tempfile.mkdtemp(prefix="capdeck-")
    os.makedirs(folder, exist_ok=True)
    Deck(arg).write(folder)
    if not arg.run:
        print(folder)
        return
    env = dict(os.environ, FC_ENERGY="1")
    lauf = subprocess.run(["fastcap", "-lcoil.lst", f"-d{arg.depth}"], cwd=folder, env=env, capture_output=True, text=True)
    with open(os.path.join(folder, "fastcap.out"), "w") as f:
        f.write(lauf.stdout + lauf.stderr)
    print(f"{ergebnis(lauf.stdout):.6e}")


if __name__ == "__main__":
    main()
