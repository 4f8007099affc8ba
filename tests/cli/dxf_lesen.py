#!/usr/bin/python3
"""Reads the DXF drawings of flachwickel-cli back with ezdxf, an independent DXF reader.

    dxf_lesen.py FLACHWICKEL_CLI

For several coils: the file is DXF R12 with one layer named after the copper layer; the centre
line is one chain of LINEs and ARCs (true arcs of the path's radii) in the CENTER line type; the
outline in continuous lines lies half a track width beside the centre line, and its extent is
the outer size that --json reports, so the drawing is at true scale in millimetres.
Prints "N passed, M failed" and exits non-zero on a failure.
"""

import json
import math
import os
import subprocess
import sys
import tempfile

import ezdxf
from ezdxf import bbox

FAELLE = [
    ("quadrat", ["--turns", "5"], "Bottom"),
    ("rund", ["--round", "--turns", "4", "--top"], "Top"),
    ("oval_links", ["--round", "--ccw", "--straight", "150", "--turns", "3", "--mm"], "Bottom"),
    ("rechteck_links", ["--ccw", "--straight", "80", "--pitch", "1mm", "--turns", "6"], "Bottom"),
]
EPS = 2e-6  # mm: the six decimals the file keeps


def enden(e):
    if e.dxftype() == "LINE":
        return [(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)]
    c, r = e.dxf.center, e.dxf.radius
    return [(c.x + r * math.cos(math.radians(w)), c.y + r * math.sin(math.radians(w)))
            for w in (e.dxf.start_angle, e.dxf.end_angle)]


def nahe(p, q, eps=1e-5):
    return math.hypot(p[0] - q[0], p[1] - q[1]) < eps


def pruefen(cli, name, optionen, lage, ordner):
    fehler = []
    datei = os.path.join(ordner, name + ".dxf")
    lauf = subprocess.run([cli, *optionen, "--dxf", datei, "--json"], capture_output=True,
                          text=True, check=False)
    if lauf.returncode != 0:
        return ["flachwickel-cli failed: " + lauf.stderr]
    ergebnis = json.loads(lauf.stdout)
    breite_mm = ergebnis["inputs"]["width"]["m"] * 1000
    doc = ezdxf.readfile(datei)
    if doc.dxfversion != "AC1009":
        fehler.append("version " + doc.dxfversion)
    if lage not in [l.dxf.name for l in doc.layers]:
        fehler.append("no layer " + lage)
    msp = doc.modelspace()
    alle = list(msp)
    if any(e.dxf.layer != lage for e in alle):
        fehler.append("an entity off the copper layer")
    mitte = [e for e in alle if e.dxf.linetype == "CENTER"]
    umriss = [e for e in alle if e.dxf.linetype == "CONTINUOUS"]
    if not mitte or len(mitte) + len(umriss) != len(alle):
        fehler.append("entities neither centre line nor outline")

    # One chain: each piece meets the next.
    for a, b in zip(mitte, mitte[1:]):
        if not any(nahe(p, q) for p in enden(a) for q in enden(b)):
            fehler.append("centre line broken at %s" % (enden(a),))
            break
    # Half circles are true arcs of 180 degrees.
    for e in mitte:
        if e.dxftype() == "ARC":
            spanne = (e.dxf.end_angle - e.dxf.start_angle) % 360
            if abs(spanne - 180) > 1e-4:
                fehler.append("arc of %g degrees" % spanne)
    # Four outline entities per straight piece; four (three where the inner edge vanishes) per
    # half circle; each at half a track width from its piece.
    stuecke = len(mitte)
    if not 3 * stuecke <= len(umriss) <= 4 * stuecke:
        fehler.append("%d outline entities for %d pieces" % (len(umriss), stuecke))
    halb = breite_mm / 2
    radien_mitte = {round(e.dxf.radius, 5) for e in mitte if e.dxftype() == "ARC"}
    for e in umriss:
        if e.dxftype() == "ARC":
            r = e.dxf.radius
            if not (abs(r - halb) < 1e-5 or any(abs(r - (m + s * halb)) < 1e-5
                                                for m in radien_mitte for s in (1, -1))):
                fehler.append("outline arc of radius %g" % r)
                break

    # True scale: the outline's extent is the copper's outer size.
    ausdehnung = bbox.extents(umriss)
    soll = ergebnis["estimates"]["outer_size"]
    for ist, soll_m, achse in ((ausdehnung.size.x, soll["x_m"], "x"),
                               (ausdehnung.size.y, soll["y_m"], "y")):
        if abs(ist - soll_m * 1000) > 1e-3:
            fehler.append("extent %s %.6f mm, outer size %.6f mm" % (achse, ist, soll_m * 1000))
    return fehler


def main():
    cli = os.path.abspath(sys.argv[1])
    bestanden = durchgefallen = 0
    with tempfile.TemporaryDirectory() as ordner:
        for name, optionen, lage in FAELLE:
            fehler = pruefen(cli, name, optionen, lage, ordner)
            if fehler:
                durchgefallen += 1
                print("FAIL %s: %s" % (name, "; ".join(fehler)))
            else:
                bestanden += 1
                print("ok   %s" % name)
    print("%d passed, %d failed" % (bestanden, durchgefallen))
    return 1 if durchgefallen else 0


if __name__ == "__main__":
    sys.exit(main())
