#!/usr/bin/env python3
"""Axisymmetric eddy-current reference for coils of concentric circular rings.

Writes a Gmsh geometry and a GetDP problem for N rings of rectangular copper cross-section (on one
or several layers), all carrying the same current in the same sense (in series), in air that
reaches to infinity (a spherical shell transformation), solves them with `gmsh` and `getdp` and
prints R = Re(V/I) and L = Im(V/I)/omega per frequency. Concentric rings are axisymmetric, so the
2-D (r, z) solution is exact for them up to the mesh; --h sets the element size at the copper's
faces (refine it until R stops moving).

    bench/frequenz/referenz/ringdeck.py --radii 3.2,4.258,5.316 --width 0.64 --copper-um 105 \
        --freq 1e5,1e6,6.78e6,13.56e6 --h 4

Several layers: --layers 4 --gap 0.2 (dielectric between the copper faces, in mm); the rings of
every layer lie at the same radii. Lengths in mm.
"""

import argparse
import math
import os
import re
import subprocess
import sys
import tempfile

RHO = 1.7241e-8  # copper at 20 degrees C, ohm metre
MU0 = 4e-7 * math.pi


def parse():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--radii", required=True, help="centre radii of the rings, mm, comma separated")
    p.add_argument("--width", type=float, required=True, help="track width, mm")
    p.add_argument("--copper-um", type=float, required=True, help="copper thickness, um")
    p.add_argument("--layers", type=int, default=1)
    p.add_argument("--gap", type=float, default=0.2, help="dielectric between layers, mm")
    p.add_argument("--freq", default="1e5,1e6,6.78e6,13.56e6", help="Hz, comma separated")
    p.add_argument("--h", type=float, default=4.0, help="element size at the copper, um")
    p.add_argument("--keep", help="directory to keep the deck in")
    return p.parse_args()


def geometrie(radien, w, t, hoehen, h, rint, rext, zmitte):
    """Gmsh .geo text: the rings, air to rint, the shell rint..rext, r >= 0."""
    zeilen = ['SetFactory("OpenCASCADE");']
    n = 0
    for z in hoehen:
        for r in radien:
            n += 1
            zeilen.append(f"Rectangle({n}) = {{{r - w / 2!r}, {z - t / 2!r}, 0, {w!r}, {t!r}}};")
    zeilen += [
        f"Disk({n + 1}) = {{0, {zmitte!r}, 0, {rint!r}}};",
        f"Disk({n + 2}) = {{0, {zmitte!r}, 0, {rext!r}}};",
        f"Rectangle({n + 3}) = {{0, {zmitte - rext!r}, 0, {rext!r}, {2 * rext!r}}};",
        f"innen() = BooleanIntersection{{ Surface{{{n + 1}}}; Delete; }}{{ Surface{{{n + 3}}}; }};",
        f"aussen() = BooleanIntersection{{ Surface{{{n + 2}}}; Delete; }}{{ Surface{{{n + 3}}}; Delete; }};",
        f"schale() = BooleanDifference{{ Surface{{aussen()}}; Delete; }}{{ Surface{{innen()}}; }};",
        f"alle() = BooleanFragments{{ Surface{{innen(), schale(), 1:{n}}}; Delete; }}{{}};",
        # OpenCASCADE widens bounding boxes by its tolerance: boxes 0.1 um and 1 um larger than
        # a ring missed whole layers of a stack (their groups came out empty, the solve
        # infinite). A quarter of the copper's thickness still holds no other surface.
        f"eps = {min(t, w) / 4!r};",
    ]
    k = 0
    for z in hoehen:
        for r in radien:
            k += 1
            zeilen.append(
                f"s{k}() = Surface In BoundingBox{{{r - w / 2!r}-eps, {z - t / 2!r}-eps, -1, "
                f"{r + w / 2!r}+eps, {z + t / 2!r}+eps, 1}};"
            )
            zeilen.append(f"Physical Surface({k}) = {{s{k}()}};")
    zeilen += [
        f"luftAlles() = Surface In BoundingBox{{-1, {zmitte - 1.02 * rint!r}, -1, {1.02 * rint!r}, "
        f"{zmitte + 1.02 * rint!r}, 1}};",
        "luft() = luftAlles();",
    ]
    for i in range(1, k + 1):
        zeilen.append(f"luft() -= s{i}();")
    zeilen += [
        "Physical Surface(1000) = {luft()};",
        "Physical Surface(1001) = {alle()};",  # fixed below: the shell is everything else
        f"rand() = Curve In BoundingBox{{-eps, {zmitte - rext!r}-eps, -1, {rext!r}+eps, "
        f"{zmitte + rext!r}+eps, 1}};",
        f"achse() = Curve In BoundingBox{{-eps, {zmitte - rext!r}-eps, -1, eps, "
        f"{zmitte + rext!r}+eps, 1}};",
        "Physical Curve(2000) = {achse()};",
        "kupfer() = {};",
    ]
    for i in range(1, k + 1):
        zeilen.append(f"kupfer() += Boundary{{ Surface{{s{i}()}}; }};")
    zeilen += [
        "Field[1] = Distance; Field[1].CurvesList = {kupfer()}; Field[1].NumPointsPerCurve = 400;",
        "Field[2] = Threshold; Field[2].InField = 1;",
        f"Field[2].SizeMin = {h!r}; Field[2].SizeMax = {rint / 12!r};",
        f"Field[2].DistMin = {1.5 * h!r}; Field[2].DistMax = {rint!r};",
        "Field[2].StopAtDistMax = 0;",
        # Grow the elements geometrically away from the copper: size h + 0.25 * distance.
        "Field[3] = MathEval;",
        f'Field[3].F = "{h!r} + 0.25 * F1";',
        "Field[4] = Min; Field[4].FieldsList = {2, 3};",
        "Background Field = 4;",
        "Mesh.MeshSizeExtendFromBoundary = 0; Mesh.MeshSizeFromPoints = 0;",
        "Mesh.MeshSizeFromCurvature = 0; Mesh.Algorithm = 6;",
    ]
    return "\n".join(zeilen) + "\n", k


def problem(n, rint, rext, zmitte, frequenzen):
    ringe = ", ".join(str(i) for i in range(1, n + 1))
    return f"""
Group {{
  Ringe = Region[{{{ringe}}}];
  Luft = Region[1000]; Schale = Region[1001]; Achse = Region[2000];
  Fern = Region[2001];
  DomainC = Region[{{Ringe}}];
  Domain = Region[{{Ringe, Luft, Schale}}];
}}
Function {{
  nu[] = 1 / (4e-7 * Pi);
  sigma[] = {1 / RHO!r};
  DefineConstant[ Freq = 1 ];
}}
Jacobian {{
  {{ Name Vol ; Case {{
      {{ Region Schale ; Jacobian VolAxiSphShell {{{rint!r}, {rext!r}, 0, {zmitte!r}, 0}} ; }}
      {{ Region All ; Jacobian VolAxi ; }} }} }}
}}
Integration {{
  {{ Name Int ; Case {{ {{ Type Gauss ; Case {{
      {{ GeoElement Triangle ; NumberOfPoints 4 ; }}
      {{ GeoElement Line ; NumberOfPoints 4 ; }} }} }} }} }}
}}
Constraint {{
  {{ Name A ; Case {{ {{ Region Achse ; Value 0 ; }} {{ Region Fern ; Value 0 ; }} }} }}
  {{ Name Strom ; Case {{ {{ Region Ringe ; Value 1 ; }} }} }}
}}
FunctionSpace {{
  {{ Name Ha ; Type Form1P ;
    BasisFunction {{ {{ Name se ; NameOfCoef ae ; Function BF_PerpendicularEdge ;
        Support Domain ; Entity NodesOf[All] ; }} }}
    Constraint {{ {{ NameOfCoef ae ; EntityType NodesOf ; NameOfConstraint A ; }} }}
  }}
  {{ Name Hu ; Type Form1P ;
    BasisFunction {{ {{ Name sr ; NameOfCoef ur ; Function BF_RegionZ ;
        Support DomainC ; Entity DomainC ; }} }}
    GlobalQuantity {{ {{ Name U ; Type AliasOf ; NameOfCoef ur ; }}
                     {{ Name I ; Type AssociatedWith ; NameOfCoef ur ; }} }}
    Constraint {{ {{ NameOfCoef I ; EntityType Region ; NameOfConstraint Strom ; }} }}
  }}
}}
Formulation {{
  {{ Name av ; Type FemEquation ;
    Quantity {{
      {{ Name a ; Type Local ; NameOfSpace Ha ; }}
      {{ Name ur ; Type Local ; NameOfSpace Hu ; }}
      {{ Name I ; Type Global ; NameOfSpace Hu [I] ; }}
      {{ Name U ; Type Global ; NameOfSpace Hu [U] ; }}
    }}
    Equation {{
      Galerkin {{ [ nu[] * Dof{{d a}} , {{d a}} ] ; In Domain ; Jacobian Vol ; Integration Int ; }}
      Galerkin {{ DtDof [ sigma[] * Dof{{a}} , {{a}} ] ; In DomainC ; Jacobian Vol ; Integration Int ; }}
      Galerkin {{ [ sigma[] * Dof{{ur}} , {{a}} ] ; In DomainC ; Jacobian Vol ; Integration Int ; }}
      Galerkin {{ DtDof [ sigma[] * Dof{{a}} , {{ur}} ] ; In DomainC ; Jacobian Vol ; Integration Int ; }}
      Galerkin {{ [ sigma[] * Dof{{ur}} , {{ur}} ] ; In DomainC ; Jacobian Vol ; Integration Int ; }}
      GlobalTerm {{ [ Dof{{I}} , {{U}} ] ; In DomainC ; }}
    }}
  }}
}}
Resolution {{
  {{ Name wirbel ;
    System {{ {{ Name S ; NameOfFormulation av ; Type ComplexValue ; Frequency Freq ; }} }}
    Operation {{ Generate S ; Solve S ; SaveSolution S ; }}
  }}
}}
PostProcessing {{
  {{ Name wirbel ; NameOfFormulation av ;
    Quantity {{ {{ Name U ; Value {{ Term {{ [ {{U}} ] ; In DomainC ; }} }} }} }}
  }}
}}
PostOperation {{
  {{ Name spannung ; NameOfPostProcessing wirbel ;
    Operation {{ Print[ U, OnRegion DomainC, Format Table, File "U.txt" ] ; }} }}
}}
"""


def main():
    arg = parse()
    radien = [float(x) * 1e-3 for x in arg.radii.split(",")]
    w = arg.width * 1e-3
    t = arg.copper_um * 1e-6
    h = arg.h * 1e-6
    hoehen = [k * (t + arg.gap * 1e-3) for k in range(arg.layers)]
    zmitte = 0.5 * (hoehen[0] + hoehen[-1])
    aussenmass = max(radien) + w
    rint = 4 * max(aussenmass, hoehen[-1] - hoehen[0])
    rext = 1.25 * rint
    frequenzen = [float(x) for x in arg.freq.split(",")]
    ordner = arg.keep or tempfile.mkdtemp(prefix="ringdeck-")
    os.makedirs(ordner, exist_ok=True)
    geo, n = geometrie(radien, w, t, hoehen, h, rint, rext, zmitte)
    # The shell's physical group is every surface outside rint; the outer boundary every curve
    # on rext (the arcs), written after the mesh is known, simplest in the .geo itself.
    geo = geo.replace(
        "Physical Surface(1001) = {alle()};",
        "schaleAlles() = alle(); schaleAlles() -= luftAlles();\n"
        "Physical Surface(1001) = {schaleAlles()};",
    )
    geo += (
        f"randAlles() = Boundary{{ Surface{{schaleAlles()}}; }};\n"
        "aussenRand() = {};\n"
        "For i In {0 : #randAlles() - 1}\n"
        "  c = Abs(randAlles(i));\n"
        "  bb() = BoundingBox Curve{c};\n"
        f"  If (bb(3) > {0.9 * rext!r})\n"
        "    aussenRand() += c;\n"
        "  EndIf\n"
        "EndFor\n"
        "Physical Curve(2001) = {aussenRand()};\n"
    )
    with open(os.path.join(ordner, "ringe.geo"), "w") as f:
        f.write(geo)
    with open(os.path.join(ordner, "ringe.pro"), "w") as f:
        f.write(problem(n, rint, rext, zmitte, frequenzen))
    subprocess.run(
        ["gmsh", "-2", "-format", "msh22", "ringe.geo", "-o", "ringe.msh", "-v", "2"],
        cwd=ordner, check=True, stdout=subprocess.DEVNULL,
    )
    elemente = 0
    with open(os.path.join(ordner, "ringe.msh")) as f:
        inhalt = f.read()
        m = re.search(r"\$Elements\s+(\d+)", inhalt)
        elemente = int(m.group(1)) if m else 0
    print(f"# rings {n}, layers {arg.layers}, h {arg.h} um, mesh elements {elemente}, deck {ordner}")
    print("f_Hz,R_Ohm,L_H")
    for fr in frequenzen:
        subprocess.run(
            ["getdp", "ringe.pro", "-msh", "ringe.msh", "-setnumber", "Freq", repr(fr),
             "-solve", "wirbel", "-pos", "spannung", "-v", "1"],
            cwd=ordner, check=True, stdout=subprocess.DEVNULL,
        )
        summe = complex(0, 0)
        with open(os.path.join(ordner, "U.txt")) as f:
            # One line: a time index, then the real and imaginary part of U for each ring.
            for zeile in f:
                werte = [float(x) for x in zeile.split()[1:]]
                for k in range(0, len(werte) - 1, 2):
                    summe += complex(werte[k], werte[k + 1])
        # With the axisymmetric Jacobian the integrals run over one radian: the ring's voltage is
        # 2*pi times GetDP's U (checked at 1 Hz against 2*pi*rho/(t*ln(r2/r1)) of a wide ring), and
        # U is the voltage the field drives against the current, so Z = -2*pi*U/I.
        z = -2 * math.pi * summe
        omega = 2 * math.pi * fr
        print(f"{fr:.6g},{z.real:.6g},{z.imag / omega:.6g}")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
