#!/usr/bin/env python3
"""Axisymmetric reference for concentric rings over a ferrite disc (GetDP + Gmsh).

The rings of bench/frequenz/referenz/ringdeck.py (copper, in series, eddy currents in the
copper solved), with a disc of ferrite below them: relative permeability mu' - j mu'' (the loss
as an imaginary part), no conductivity, its face --gap below the copper's lower face, --thick
thick and --disc in radius (make it several times the coil: ours is laterally infinite). Prints
R and L per frequency; run it again without --thick (or --thick 0) for the rings in air.
--h sets the element size at the copper and the ferrite's face: halve it until L and R stop
moving.

    bench/umgebung/referenz/ferritdeck.py --radii 3,4,5,6 --width 0.5 --copper-um 35 \
        --gap 0.1 --thick 0.5 --mu 100,5 --disc 60 --freq 1e6 --h 8

Lengths in mm.
"""

import argparse
import math
import os
import re
import subprocess
import sys
import tempfile

RHO = 1.7241e-8  # copper at 20 degrees C, ohm metre


def parse():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--radii", required=True, help="centre radii of the rings, mm")
    p.add_argument("--width", type=float, required=True, help="track width, mm")
    p.add_argument("--copper-um", type=float, default=35.0)
    p.add_argument("--gap", type=float, default=0.1, help="copper face to ferrite face, mm")
    p.add_argument("--thick", type=float, default=0.0, help="ferrite thickness, mm (0: none)")
    p.add_argument("--mu", default="100,0", help="mu',mu'' of the ferrite")
    p.add_argument("--disc", type=float, default=60.0, help="radius of the ferrite disc, mm")
    p.add_argument("--freq", default="1e6", help="Hz, comma separated")
    p.add_argument("--h", type=float, default=8.0, help="element size at the copper, um")
    p.add_argument("--keep", help="directory to keep the deck in")
    return p.parse_args()


def geometrie(arg):
    radien = [float(x) * 1e-3 for x in arg.radii.split(",")]
    w = arg.width * 1e-3
    t = arg.copper_um * 1e-6
    h = arg.h * 1e-6
    ferrit = arg.thick > 0
    zf2 = -0.5 * t - arg.gap * 1e-3  # ferrite face
    zf1 = zf2 - arg.thick * 1e-3
    rf = arg.disc * 1e-3
    aussen = max(radien) + w
    rint = 1.5 * max(4 * aussen, rf if ferrit else 0)
    rext = 1.25 * rint
    z = [f'SetFactory("OpenCASCADE");']
    n = len(radien)
    for i, r in enumerate(radien, 1):
        z.append(f"Rectangle({i}) = {{{r - w / 2!r}, {-t / 2!r}, 0, {w!r}, {t!r}}};")
    fs = []
    if ferrit:
        z.append(f"Rectangle({n + 4}) = {{0, {zf1!r}, 0, {rf!r}, {zf2 - zf1!r}}};")
        fs = [n + 4]
    z += [
        f"Disk({n + 1}) = {{0, 0, 0, {rint!r}}};",
        f"Disk({n + 2}) = {{0, 0, 0, {rext!r}}};",
        f"Rectangle({n + 3}) = {{0, {-rext!r}, 0, {rext!r}, {2 * rext!r}}};",
        f"innen() = BooleanIntersection{{ Surface{{{n + 1}}}; Delete; }}{{ Surface{{{n + 3}}}; }};",
        f"aussen() = BooleanIntersection{{ Surface{{{n + 2}}}; Delete; }}{{ Surface{{{n + 3}}}; Delete; }};",
        "schale() = BooleanDifference{ Surface{aussen()}; Delete; }{ Surface{innen()}; };",
        "alle() = BooleanFragments{ Surface{innen(), schale(), 1:" + str(n)
        + "".join(f", {s}" for s in fs) + "}; Delete; }{};",
        "eps = 1e-7;",
    ]
    for i, r in enumerate(radien, 1):
        z.append(f"s{i}() = Surface In BoundingBox{{{r - w / 2!r}-eps, {-t / 2!r}-eps, -1, "
                 f"{r + w / 2!r}+eps, {t / 2!r}+eps, 1}};")
        z.append(f"Physical Surface({i}) = {{s{i}()}};")
    if ferrit:
        # OpenCASCADE widens a shape's box by its tolerance: a wider margin than the rings'.
        z.append(f"fe() = Surface In BoundingBox{{-1e-5, {zf1!r}-1e-6, -1, {rf!r}+1e-5, {zf2!r}+1e-6, 1}};")
        z.append("Physical Surface(999) = {fe()};")
    z += [
        f"luftAlles() = Surface In BoundingBox{{-1, {-1.02 * rint!r}, -1, {1.02 * rint!r}, {1.02 * rint!r}, 1}};",
        "luft() = luftAlles();",
    ]
    for i in range(1, n + 1):
        z.append(f"luft() -= s{i}();")
    if ferrit:
        z.append("luft() -= fe();")
    z += [
        "Physical Surface(1000) = {luft()};",
        "schaleAlles() = alle(); schaleAlles() -= luftAlles();",
        "Physical Surface(1001) = {schaleAlles()};",
        f"achse() = Curve In BoundingBox{{-eps, {-rext!r}-eps, -1, eps, {rext!r}+eps, 1}};",
        "Physical Curve(2000) = {achse()};",
        "randAlles() = Boundary{ Surface{schaleAlles()}; };",
        "aussenRand() = {};",
        "For i In {0 : #randAlles() - 1}",
        "  c = Abs(randAlles(i));",
        "  bb() = BoundingBox Curve{c};",
        f"  If (bb(3) > {0.9 * rext!r})",
        "    aussenRand() += c;",
        "  EndIf",
        "EndFor",
        "Physical Curve(2001) = {aussenRand()};",
        "kupfer() = {};",
    ]
    for i in range(1, n + 1):
        z.append(f"kupfer() += Boundary{{ Surface{{s{i}()}}; }};")
    if ferrit:
        # The ferrite's face under the coil: the field's steepest part outside the copper.
        z.append(f"kupfer() += Curve In BoundingBox{{-eps, {zf2!r}-eps, -1, {2 * aussen!r}, {zf2!r}+eps, 1}};")
    z += [
        "Field[1] = Distance; Field[1].CurvesList = {kupfer()}; Field[1].NumPointsPerCurve = 400;",
        "Field[3] = MathEval;",
        f'Field[3].F = "{h!r} + 0.2 * F1";',
        # Across the whole sheet a third of its thickness: a thin ferrite carries the flux far out.
        "Field[5] = Box;",
        f"Field[5].XMin = -1; Field[5].XMax = {rf + arg.thick * 1e-3!r};",
        f"Field[5].YMin = {zf1 - arg.thick * 1e-3!r}; Field[5].YMax = {zf2 + arg.thick * 1e-3!r};",
        f"Field[5].VIn = {max(arg.thick, 1e-9) * 1e-3 / 3!r}; Field[5].VOut = 1;",
        "Field[4] = Min; Field[4].FieldsList = {3" + (", 5" if ferrit else "") + "};",
        "Background Field = 4;",
        "Mesh.MeshSizeExtendFromBoundary = 0; Mesh.MeshSizeFromPoints = 0;",
        "Mesh.MeshSizeFromCurvature = 0; Mesh.Algorithm = 6;",
    ]
    return "\n".join(z) + "\n", n, rint, rext


def problem(arg, n, rint, rext):
    mr, mi = (float(x) for x in arg.mu.split(","))
    ringe = ", ".join(str(i) for i in range(1, n + 1))
    ferrit = arg.thick > 0
    return f"""
Group {{
  Ringe = Region[{{{ringe}}}];
  Ferrit = Region[{{{999 if ferrit else ''}}}];
  Luft = Region[1000]; Schale = Region[1001]; Achse = Region[2000]; Fern = Region[2001];
  DomainC = Region[{{Ringe}}];
  Domain = Region[{{Ringe, Luft, Schale, Ferrit}}];
}}
Function {{
  mu0 = 4e-7 * Pi;
  nu[Region[{{Ringe, Luft, Schale}}]] = 1 / mu0;
  nu[Ferrit] = 1 / (mu0 * Complex[{mr!r}, {-mi!r}]);
  sigma[] = {1 / RHO!r};
  DefineConstant[ Freq = 1 ];
}}
Jacobian {{
  {{ Name Vol ; Case {{
      {{ Region Schale ; Jacobian VolAxiSphShell {{{rint!r}, {rext!r}, 0, 0, 0}} ; }}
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
    ordner = arg.keep or tempfile.mkdtemp(prefix="ferritdeck-")
    os.makedirs(ordner, exist_ok=True)
    geo, n, rint, rext = geometrie(arg)
    with open(os.path.join(ordner, "ringe.geo"), "w") as f:
        f.write(geo)
    with open(os.path.join(ordner, "ringe.pro"), "w") as f:
        f.write(problem(arg, n, rint, rext))
    subprocess.run(["gmsh", "-2", "-format", "msh22", "ringe.geo", "-o", "ringe.msh", "-v", "2"],
                   cwd=ordner, check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(ordner, "ringe.msh")) as f:
        m = re.search(r"\$Elements\s+(\d+)", f.read())
    print(f"# rings {n}, ferrite {arg.thick} mm mu {arg.mu} gap {arg.gap} mm disc {arg.disc} mm, "
          f"h {arg.h} um, mesh elements {m.group(1) if m else 0}")
    print("f_Hz,R_Ohm,L_H")
    for fr in (float(x) for x in arg.freq.split(",")):
        subprocess.run(["getdp", "ringe.pro", "-msh", "ringe.msh", "-setnumber", "Freq", repr(fr),
                        "-solve", "wirbel", "-pos", "spannung", "-v", "1"],
                       cwd=ordner, check=True, stdout=subprocess.DEVNULL)
        summe = complex(0, 0)
        with open(os.path.join(ordner, "U.txt")) as f:
            for zeile in f:
                werte = [float(x) for x in zeile.split()[1:]]
                for k in range(0, len(werte) - 1, 2):
                    summe += complex(werte[k], werte[k + 1])
        # As in ringdeck.py: Z = -2*pi*U/I over the one radian the axisymmetric Jacobian spans.
        z = -2 * math.pi * summe
        print(f"{fr:.6g},{z.real:.6g},{z.imag / (2 * math.pi * fr):.6g}")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
