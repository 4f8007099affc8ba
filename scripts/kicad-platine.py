#!/usr/bin/python3
"""Builds a small KiCad board around one coil footprint with KiCad's own Python module.

    kicad-platine.py LIBRARY.pretty NAME BOARD.kicad_pcb VARIANT

The footprint is loaded from the library as KiCad's footprint editor loads it, placed at
(100, 100) mm as L1, and its pads get the nets SPULE_A (pad 1, the inner end) and SPULE_B (pad 2,
the outer end). The board has an outline 10 mm clear of the courtyard and:

  sauber       a track of SPULE_A from pad 1 into the free centre and one of SPULE_B from pad 2
               outwards, each to a pad of the connector J1: a correct board, which must pass
               the design rule check
  kreuzt       besides, a track of the net FREMD straight across all turns
  an_pad1      no SPULE_A track; the connector's pad 1 belongs to FREMD and lies on the coil's
               pad 1
"""

import sys

import pcbnew

ORT_MM = (100.0, 100.0)
BREITE_MM = 0.2


def punkt(x_mm, y_mm):
    return pcbnew.VECTOR2I(pcbnew.FromMM(x_mm), pcbnew.FromMM(y_mm))


def netz(board, name):
    n = pcbnew.NETINFO_ITEM(board, name)
    board.Add(n)
    return n


def bahn(board, lage, netz_, von, nach):
    t = pcbnew.PCB_TRACK(board)
    t.SetStart(von)
    t.SetEnd(nach)
    t.SetWidth(pcbnew.FromMM(BREITE_MM))
    t.SetLayer(lage)
    t.SetNet(netz_)
    board.Add(t)


def main():
    bibliothek, name, ziel, variante = sys.argv[1:5]
    if variante not in ("sauber", "kreuzt", "an_pad1"):
        sys.exit("unknown variant " + variante)

    board = pcbnew.NewBoard(ziel)
    fp = pcbnew.FootprintLoad(bibliothek, name)
    if fp is None:
        sys.exit("KiCad could not load %s from %s" % (name, bibliothek))
    fp.SetFPID(pcbnew.LIB_ID("Spulen", name))
    fp.SetReference("L1")
    fp.SetPosition(punkt(*ORT_MM))
    board.Add(fp)

    a = netz(board, "SPULE_A")
    b = netz(board, "SPULE_B")
    fremd = netz(board, "FREMD")
    pads = {}
    for p in fp.Pads():
        p.SetNet({"1": a, "2": b}.get(p.GetNumber()))
        pads.setdefault(p.GetNumber(), p)
    if sorted(pads) != ["1", "2"]:
        sys.exit("expected pads 1 and 2, found %s" % sorted(pads))

    lage = fp.GetLayer()
    hof = fp.GetCourtyard(lage == pcbnew.B_Cu and pcbnew.B_CrtYd or pcbnew.F_CrtYd).BBox()
    if hof.GetWidth() == 0:
        hof = fp.GetBoundingBox(False)
    rand = pcbnew.FromMM(10)
    links, oben = hof.GetLeft() - rand, hof.GetTop() - rand
    rechts, unten = hof.GetRight() + rand, hof.GetBottom() + rand
    kante = pcbnew.PCB_SHAPE(board)
    kante.SetShape(pcbnew.SHAPE_T_RECT)
    kante.SetStart(pcbnew.VECTOR2I(links, oben))
    kante.SetEnd(pcbnew.VECTOR2I(rechts, unten))
    kante.SetLayer(pcbnew.Edge_Cuts)
    kante.SetWidth(pcbnew.FromMM(0.1))
    board.Add(kante)

    mitte = fp.GetPosition()
    innen = pads["1"].GetPosition()
    aussen = pads["2"].GetPosition()
    # Pad 1 lies on the innermost turn with the free centre inside it; pad 2 on the outermost
    # turn, and straight away from the centre nothing else of the coil lies. Each track ends on a
    # pad of a connector, so that no end is left open.
    ziel_a = pcbnew.VECTOR2I((innen.x + mitte.x) // 2, (innen.y + mitte.y) // 2)
    weg = aussen - mitte
    laenge = max(abs(weg.x), abs(weg.y))
    ziel_b = pcbnew.VECTOR2I(aussen.x + int(weg.x * pcbnew.FromMM(5) / laenge),
                             aussen.y + int(weg.y * pcbnew.FromMM(5) / laenge))
    stecker = pcbnew.FOOTPRINT(board)
    stecker.SetReference("J1")
    stecker.SetValue("Anschluss")
    stecker.SetLayer(lage)
    board.Add(stecker)
    lagen = pcbnew.LSET()
    lagen.AddLayer(lage)
    lagen.AddLayer(pcbnew.B_Mask if lage == pcbnew.B_Cu else pcbnew.F_Mask)
    anschluesse = [("2", ziel_b, b)]
    if variante == "an_pad1":
        # A pad of another net on pad 1, a little towards the centre. (A track there would not
        # do: KiCad gives a track the net of the pad it touches.)
        zu_pad = innen - mitte
        r = (zu_pad.x ** 2 + zu_pad.y ** 2) ** 0.5
        schritt = pcbnew.FromMM(0.2) / r
        anschluesse.append(("1", pcbnew.VECTOR2I(int(innen.x - zu_pad.x * schritt),
                                                 int(innen.y - zu_pad.y * schritt)), fremd))
    else:
        anschluesse.append(("1", ziel_a, a))
    for nummer, ort, n in anschluesse:
        p = pcbnew.PAD(stecker)
        p.SetNumber(nummer)
        p.SetAttribute(pcbnew.PAD_ATTRIB_SMD)
        p.SetShape(pcbnew.PAD_SHAPE_CIRCLE)
        p.SetSize(pcbnew.VECTOR2I(pcbnew.FromMM(0.4), pcbnew.FromMM(0.4)))
        p.SetLayerSet(lagen)
        p.SetPosition(ort)
        p.SetNet(n)
        stecker.Add(p)

    if variante != "an_pad1":
        bahn(board, lage, a, innen, ziel_a)
    bahn(board, lage, b, aussen, ziel_b)
    if variante == "kreuzt":
        # Through the centre from outline to outline: across every turn twice.
        bahn(board, lage, fremd, pcbnew.VECTOR2I(links + rand // 2, mitte.y + pcbnew.FromMM(0.5)),
             pcbnew.VECTOR2I(rechts - rand // 2, mitte.y + pcbnew.FromMM(0.5)))

    if not pcbnew.SaveBoard(ziel, board):
        sys.exit("could not save " + ziel)


if __name__ == "__main__":
    main()
