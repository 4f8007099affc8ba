#!/usr/bin/env python3
"""FastHenry input for coils of concentric rings, each ring a polygon of chords.

Every ring is closed but for a port between its first and its last node (both at the same
place); FastHenry gives the rings' impedance matrix, and the rings in series carry one current,
so the coil's impedance is the sum of all the matrix's entries. With `fasthenry` on the PATH
(built from its public sources, outside this repository) --run solves the deck and prints R and
L per frequency; otherwise the deck is written to standard output.

    bench/frequenz/referenz/henrydeck.py --radii 5.08,6.138,7.196 --width 0.64 --copper-um 105 \
        --chords 32 --filaments 9x5 --freq 6.78e6 --run

A chord's filaments are all as long as the chord: a polygon draws the inner edge of a track
longer than its arc and the outer edge shorter, which the comparison with the axisymmetric
solution (ringdeck.py) shows. Lengths in mm.
"""

import argparse
import math
import os
import re
import subprocess
import tempfile

SIGMA = 1 / 1.7241e-8  # copper at 20 degrees C, S/m


def parse():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--radii", required=True, help="centre radii of the rings, mm")
    p.add_argument("--width", type=float, required=True, help="track width, mm")
    p.add_argument("--copper-um", type=float, required=True)
    p.add_argument("--layers", type=int, default=1)
    p.add_argument("--gap", type=float, default=0.2, help="dielectric between layers, mm")
    p.add_argument("--chords", type=int, default=32, help="chords per half circle")
    p.add_argument("--filaments", default="9x5", help="across x through, graded 2:1")
    p.add_argument("--freq", default="6.78e6", help="Hz, comma separated (one solve each)")
    p.add_argument("--run", action="store_true")
    return p.parse_args()


def deck(arg, frequenz):
    radien = [float(x) for x in arg.radii.split(",")]
    t = arg.copper_um * 1e-3
    nw, nh = (int(x) for x in arg.filaments.lower().split("x"))
    n = 2 * arg.chords
    zeilen = [
        "* concentric rings as polygons",
        ".units mm",
        f".default sigma={SIGMA * 1e-3!r} w={arg.width!r} h={t!r} nwinc={nw} nhinc={nh} rw=2 rh=2",
    ]
    ports = []
    ring = 0
    for lage in range(arg.layers):
        z = lage * (t + arg.gap)
        for r in radien:
            ring += 1
            # The polygon's vertices on the circle of radius r / cos(pi/n) would keep its area;
            # the chords' midpoints on the circle keep the track's place across: FastHenry's
            # usual choice is the vertices on the circle, as here.
            for k in range(n + 1):
                phi = 2 * math.pi * k / n
                zeilen.append(f"N{ring}_{k} x={r * math.cos(phi)!r} y={r * math.sin(phi)!r} z={z!r}")
            for k in range(n):
                zeilen.append(f"E{ring}_{k} N{ring}_{k} N{ring}_{k + 1}")
            ports.append(f".external N{ring}_0 N{ring}_{n}")
    zeilen += ports
    zeilen.append(f".freq fmin={frequenz!r} fmax={frequenz!r} ndec=1")
    zeilen.append(".end")
    return "\n".join(zeilen) + "\n"


def lesen(pfad):
    """Per frequency the sum of the impedance matrix's entries from FastHenry's Zc.mat."""
    ergebnis = []
    with open(pfad) as f:
        text = f.read()
    for block in re.split(r"Impedance matrix for frequency = ", text)[1:]:
        kopf, _, rest = block.partition("\n")
        f = float(kopf.split()[0])
        zahlen = re.findall(r"([-+0-9.eE]+)\s*([-+])\s*([0-9.eE+-]+)j", rest)
        z = sum(complex(float(a), float(c) * (1 if s == "+" else -1)) for a, s, c in zahlen)
        ergebnis.append((f, z))
    return ergebnis


def main():
    arg = parse()
    frequenzen = [float(x) for x in arg.freq.split(",")]
    if not arg.run:
        print(deck(arg, frequenzen[0]), end="")
        return
    ordner = tempfile.mkdtemp(prefix="henrydeck-")
    print("f_Hz,R_Ohm,L_H")
    for fr in frequenzen:
        with open(os.path.join(ordner, "ringe.inp"), "w") as f:
            f.write(deck(arg, fr))
        # FastHenry ends with a status other than 0 after a good run too: Zc.mat tells.
        zc = os.path.join(ordner, "Zc.mat")
        if os.path.exists(zc):
            os.remove(zc)
        subprocess.run(["fasthenry", "ringe.inp"], cwd=ordner, stdout=subprocess.DEVNULL)
        for f, z in lesen(zc):
            print(f"{f:.6g},{z.real:.6g},{z.imag / (2 * math.pi * f):.6g}", flush=True)


if __name__ == "__main__":
    main()
