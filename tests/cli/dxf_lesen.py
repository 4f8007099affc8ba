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


def kette(mitte):
    """One chain: each piece of the centre line meets the next."""
    for a, b in zip(mitte, mitte[1:]):
        if not any(nahe(p, q) for p in enden(a) for q in enden(b)):
            return ["centre line broken at %s" % (enden(a),)]
    return []


def pruefen_lagen(cli, ordner):
    """Four layers on the solder side: each copper layer a DXF layer under EAGLE's name (layer 1
    Bottom, then Route3, Route2, Top as the script numbers them) holding one unbroken centre line
    and its outline; the three vias as pad and hole on "Vias"; the whole extent the outer size
    the command line prints."""
    fehler = []
    datei = os.path.join(ordner, "vier.dxf")
    lauf = subprocess.run([cli, "--round", "--turns", "4", "--layers", "4", "--mm", "--dxf",
                           datei], capture_output=True, text=True, check=False)
    if lauf.returncode != 0:
        return ["flachwickel-cli failed: " + lauf.stderr]
    doc = ezdxf.readfile(datei)
    kupfer = ["Bottom", "Route3", "Route2", "Top"]
    namen = {l.dxf.name for l in doc.layers}
    if not set(kupfer + ["Vias"]) <= namen:
        fehler.append("layers %s" % sorted(namen))
    alle = list(doc.modelspace())
    for lage in kupfer:
        mitte = [e for e in alle if e.dxf.layer == lage and e.dxf.linetype == "CENTER"]
        if not mitte:
            fehler.append("no centre line on " + lage)
        fehler += [lage + ": " + f for f in kette(mitte)]
    vias = [e for e in alle if e.dxf.layer == "Vias"]
    if sorted(round(e.dxf.radius, 6) for e in vias if e.dxftype() == "CIRCLE") != [0.15] * 3 + [0.3] * 3:
        fehler.append("vias %s" % [(e.dxftype(), e.dxf.radius) for e in vias])
    if any(e.dxf.layer not in kupfer + ["Vias"] for e in alle):
        fehler.append("an entity off the copper and via layers")
    umriss = [e for e in alle if e.dxf.linetype == "CONTINUOUS"]
    ausdehnung = bbox.extents(umriss)
    zeile = next((z for z in lauf.stdout.splitlines() if "Außenmaß" in z), "")
    soll = [float(x) for x in zeile.split("=")[1].replace("mm", "").split("×")] if zeile else []
    if len(soll) != 2:
        fehler.append("no outer size in %r" % lauf.stdout)
    else:
        for ist, soll_mm, achse in ((ausdehnung.size.x, soll[0], "x"),
                                    (ausdehnung.size.y, soll[1], "y")):
            if abs(ist - soll_mm) > 0.06:
                fehler.append("extent %s %.3f mm, outer size %.3f mm" % (achse, ist, soll_mm))
    return fehler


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

    fehler += kette(mitte)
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
        fehler = pruefen_lagen(cli, ordner)
        if fehler:
            durchgefallen += 1
            print("FAIL vier_lagen: %s" % "; ".join(fehler))
        else:
            bestanden += 1
            print("ok   vier_lagen")
    print("%d passed, %d failed" % (bestanden, durchgefallen))
    return 1 if durchgefallen else 0


if __name__ == "__main__":
    sys.exit(main())
