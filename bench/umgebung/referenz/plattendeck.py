#!/usr/bin/env python3
"""FastHenry reference for a square coil over a conducting plate (a ground plane).

Reads the coil from the EAGLE script flachwickel-cli writes (its WIRE lines, mil), puts a
FastHenry ground-plane element of the given thickness and conductivity parallel to it at each
distance asked for, and prints the coil's R and L per distance and frequency (distance "free":
without the plate). The plate is meshed into seg x seg cells of its square and nhinc layers
through its thickness: raise both until L and R stop moving. The plate is finite (--size across,
centred on the coil), where ours is laterally infinite: make it a few times the coil.

    flachwickel-cli -o coil.scr
    bench/umgebung/referenz/plattendeck.py --script coil.scr --dist 0.2,1 --freq 1e6 --seg 64

The distance is the gap between the coil's copper face and the plate's, both below the coil.
Lengths in mm. With `fasthenry` on the PATH (or --fasthenry); FastHenry ends with a status other
than 0 after a good run too, so Zc.mat tells whether it solved.
"""

import argparse
import math
import os
import re
import subprocess
import tempfile

MM_PER_MIL = 0.0254
SIGMA_CU = 1 / 1.7241e-8  # copper at 20 degrees C, S/m


def parse():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--script", required=True, help="EAGLE script of the coil")
    p.add_argument("--copper-um", type=float, default=35.0, help="coil copper thickness")
    p.add_argument("--filaments", default="5x3", help="coil filaments across x through")
    p.add_argument("--plate-um", type=float, default=35.0, help="plate thickness")
    p.add_argument("--sigma", type=float, default=SIGMA_CU, help="plate conductivity, S/m")
    p.add_argument("--dist", default="free,1", help="gaps in mm (comma separated), 'free'")
    p.add_argument("--size", type=float, default=60.0, help="plate edge length, mm")
    p.add_argument("--seg", type=int, default=48, help="plate cells along each edge")
    p.add_argument("--plate-nhinc", type=int, default=3)
    p.add_argument("--freq", default="1e6", help="Hz, comma separated")
    p.add_argument("--fasthenry", default="fasthenry")
    return p.parse_args()


def drahtzuege(pfad):
    """The coil's wires in mm and its track width, from the script."""
    breite = None
    zuege = []
    zahl = r"(-?[0-9.]+)"
    for zeile in open(pfad):
        m = re.match(r"CHANGE WIDTH " + zahl, zeile)
        if m:
            breite = float(m.group(1)) * MM_PER_MIL
        m = re.match(r"WIRE \(" + zahl + " " + zahl + r"\) \(" + zahl + " " + zahl + r"\)", zeile)
        if m:
            x1, y1, x2, y2 = (float(v) * MM_PER_MIL for v in m.groups())
            zuege.append((x1, y1, x2, y2))
    return zuege, breite


def deck(arg, zuege, breite, abstand, frequenz):
    t = arg.copper_um * 1e-3
    nw, nh = (int(x) for x in arg.filaments.lower().split("x"))
    xs = [v for z in zuege for v in (z[0], z[2])]
    ys = [v for z in zuege for v in (z[1], z[3])]
    mx, my = 0.5 * (min(xs) + max(xs)), 0.5 * (min(ys) + max(ys))
    zeilen = [
        "* square coil over a plate",
        ".units mm",
        f".default sigma={SIGMA_CU * 1e-3!r} w={breite!r} h={t!r} nwinc={nw} nhinc={nh} rw=2 rh=2",
    ]
    zeilen.append(f"N0 x={zuege[0][0] - mx!r} y={zuege[0][1] - my!r} z=0")
    for i, z in enumerate(zuege):
        zeilen.append(f"N{i + 1} x={z[2] - mx!r} y={z[3] - my!r} z=0")
    for i in range(len(zuege)):
        zeilen.append(f"E{i} N{i} N{i + 1}")
    if abstand is not None:
        tp = arg.plate_um * 1e-3
        zp = -(0.5 * t + abstand + 0.5 * tp)
        a = 0.5 * arg.size
        zeilen.append(
            f"gplatte x1={-a!r} y1={-a!r} z1={zp!r} x2={a!r} y2={-a!r} z2={zp!r} "
            f"x3={a!r} y3={a!r} z3={zp!r} thick={tp!r} seg1={arg.seg} seg2={arg.seg} "
            f"sigma={arg.sigma * 1e-3!r} nhinc={arg.plate_nhinc}"
        )
    zeilen.append(f".external N0 N{len(zuege)}")
    zeilen.append(f".freq fmin={frequenz!r} fmax={frequenz!r} ndec=1")
    zeilen.append(".end")
    return "\n".join(zeilen) + "\n"


def lesen(pfad):
    with open(pfad) as f:
        text = f.read()
    bloecke = re.split(r"Impedance matrix for frequency = ", text)[1:]
    ergebnis = []
    for block in bloecke:
        kopf, _, rest = block.partition("\n")
        m = re.search(r"([-+0-9.eE]+)\s*([-+])\s*([0-9.eE+-]+)j", rest)
        ergebnis.append((float(kopf.split()[0]),
                         complex(float(m.group(1)), float(m.group(3)) * (1 if m.group(2) == "+" else -1))))
    return ergebnis


def main():
    arg = parse()
    zuege, breite = drahtzuege(arg.script)
    ordner = tempfile.mkdtemp(prefix="plattendeck-")
    print(f"# seg {arg.seg}, plate nhinc {arg.plate_nhinc}, size {arg.size} mm, coil {arg.filaments}")
    print("gap_mm,f_Hz,R_Ohm,L_H", flush=True)
    for d in arg.dist.split(","):
        abstand = None if d == "free" else float(d)
        for fr in (float(x) for x in arg.freq.split(",")):
            with open(os.path.join(ordner, "platte.inp"), "w") as f:
                f.write(deck(arg, zuege, breite, abstand, fr))
            zc = os.path.join(ordner, "Zc.mat")
            if os.path.exists(zc):
                os.remove(zc)
            subprocess.run([arg.fasthenry, "platte.inp"], cwd=ordner, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            for f_hz, z in lesen(zc):
                print(f"{d},{f_hz:.6g},{z.real:.6g},{z.imag / (2 * math.pi * f_hz):.6g}", flush=True)


if __name__ == "__main__":
    main()
