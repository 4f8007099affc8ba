#!/usr/bin/python3
"""Builds a small KiCad board around one coil footprint with KiCad's own Python module.

    kicad-platine.py LIBRARY.pretty NAME BOARD.kicad_pcb VARIANT

The footprint is loaded from the library as KiCad's footprint editor loads it, placed at
(100, 100) mm as L1, and its pads 1 and 2 get the nets SPULE_A and SPULE_B, as a two-pin symbol
gives them; any other pad (the vias between layers) has none. The board has as many copper
layers as the footprint draws on and an outline 10 mm clear of the courtyard, and:

  sauber       a track of SPULE_A from pad 1 and one of SPULE_B from pad 2, each outwards from an
               outer end or into the free centre from an inner end, on its pad's copper layer to
               a pad of the connector J1: a correct board, which must pass the design rule check
  kreuzt       besides, a track of the net FREMD straight across all turns
  kreuzt_innen the same, on the first inner copper layer (coils on more than two layers)
  an_pad1      no SPULE_A track; the connector's pad 1 belongs to FREMD and lies on the coil's
               pad 1
  guss         as sauber, with a pour of the net GND over the whole board on every copper layer
               the coil draws on, fed by a plated pad of J1 in a corner, and filled by KiCad's
               zone filler (kicad-cli of KiCad 9 has no refill of its own before its check)

Every board's project turns KiCad's footprint type check on (an error, where KiCad leaves it
off): a footprint whose SMD or through-hole attribute does not fit its pads is reported.
"""

import json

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
    if variante not in ("sauber", "kreuzt", "kreuzt_innen", "an_pad1", "guss"):
        sys.exit("unknown variant " + variante)

    board = pcbnew.NewBoard(ziel)
    fp = pcbnew.FootprintLoad(bibliothek, name)
    if fp is None:
        sys.exit("KiCad could not load %s from %s" % (name, bibliothek))
    fp.SetFPID(pcbnew.LIB_ID("Spulen", name))
    fp.SetReference("L1")
    fp.SetPosition(punkt(*ORT_MM))
    innenlagen = {g.GetLayer() for g in fp.GraphicalItems()
                  if pcbnew.IsInnerCopperLayer(g.GetLayer())}
    # KiCad's boards have an even number of copper layers; a coil on three leaves one empty.
    board.SetCopperLayerCount(2 + len(innenlagen) + len(innenlagen) % 2)
    if variante == "kreuzt_innen" and pcbnew.In1_Cu not in innenlagen:
        sys.exit("the variant kreuzt_innen needs a coil on more than two layers")
    board.Add(fp)

    a = netz(board, "SPULE_A")
    b = netz(board, "SPULE_B")
    fremd = netz(board, "FREMD")
    pads = {}
    # Only pads 1 and 2 get a net, as from a two-pin inductor symbol; the vias of a coil on
    # several layers (pads 3, 4, …) stay without one, as KiCad leaves a pad that has no pin.
    for p in fp.Pads():
        if p.GetNumber() in ("1", "2"):
            p.SetNet({"1": a, "2": b}[p.GetNumber()])
        pads.setdefault(p.GetNumber(), p)
    if sorted(pads)[:2] != ["1", "2"]:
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
    pad1 = pads["1"].GetPosition()
    pad2 = pads["2"].GetPosition()
    # A pad is an inner end when it lies nearer to the innermost turn than to the courtyard's
    # edge; its track runs into the free centre. An outer end's track runs 5 mm away from the
    # centre, turned 45° away from the other pad: straight out, it would pass the vias that stand
    # above the outer ends. Each track ends on a pad of a connector, so that no end is left open.
    def abstand(p):
        return ((p.x - mitte.x) ** 2 + (p.y - mitte.y) ** 2) ** 0.5

    zum_rand = min(mitte.x - hof.GetLeft(), hof.GetRight() - mitte.x,
                   mitte.y - hof.GetTop(), hof.GetBottom() - mitte.y)
    # The innermost turn: the copper drawing's point nearest to the centre.
    innerstes = min(abstand(q) for g in fp.GraphicalItems() if pcbnew.IsCopperLayer(g.GetLayer())
                    for q in (g.GetStart(), g.GetEnd()))

    def anschlussziel(p, andere, seite):
        if abstand(p) < (innerstes + zum_rand) / 2:
            return pcbnew.VECTOR2I((p.x + mitte.x) // 2, (p.y + mitte.y) // 2)
        wx, wy = (p.x - mitte.x) / abstand(p), (p.y - mitte.y) / abstand(p)
        qx, qy = -wy, wx
        neben = (p.x - andere.x) * qx + (p.y - andere.y) * qy
        if neben < 0 or (neben == 0 and seite < 0):
            qx, qy = -qx, -qy
        schritt = pcbnew.FromMM(5) / 2 ** 0.5
        return pcbnew.VECTOR2I(p.x + int((wx + qx) * schritt), p.y + int((wy + qy) * schritt))

    ziel_a = anschlussziel(pad1, pad2, 1)
    ziel_b = anschlussziel(pad2, pad1, -1)
    stecker = pcbnew.FOOTPRINT(board)
    stecker.SetReference("J1")
    stecker.SetValue("Anschluss")
    stecker.SetLayer(lage)
    board.Add(stecker)
    def seite(kupfer):
        lagen = pcbnew.LSET()
        lagen.AddLayer(kupfer)
        lagen.AddLayer(pcbnew.B_Mask if kupfer == pcbnew.B_Cu else pcbnew.F_Mask)
        return lagen

    # Each pad's own copper side: pad 2 of a coil on several layers may lie on the other one.
    def kupferseite(p):
        return pcbnew.B_Cu if p.GetLayerSet().Contains(pcbnew.B_Cu) else pcbnew.F_Cu

    lage_a = kupferseite(pads["1"])
    lage_b = kupferseite(pads["2"])
    anschluesse = [("2", ziel_b, b, lage_b)]
    if variante == "an_pad1":
        # A pad of another net on pad 1, a little towards the centre. (A track there would not
        # do: KiCad gives a track the net of the pad it touches.)
        zu_pad = pad1 - mitte
        r = (zu_pad.x ** 2 + zu_pad.y ** 2) ** 0.5
        schritt = pcbnew.FromMM(0.2) / r
        anschluesse.append(("1", pcbnew.VECTOR2I(int(pad1.x - zu_pad.x * schritt),
                                                 int(pad1.y - zu_pad.y * schritt)), fremd, lage_a))
    else:
        anschluesse.append(("1", ziel_a, a, lage_a))
    for nummer, ort, n, kupfer in anschluesse:
        p = pcbnew.PAD(stecker)
        p.SetNumber(nummer)
        p.SetAttribute(pcbnew.PAD_ATTRIB_SMD)
        p.SetShape(pcbnew.PAD_SHAPE_CIRCLE)
        p.SetSize(pcbnew.VECTOR2I(pcbnew.FromMM(0.4), pcbnew.FromMM(0.4)))
        p.SetLayerSet(seite(kupfer))
        p.SetPosition(ort)
        p.SetNet(n)
        stecker.Add(p)

    if variante != "an_pad1":
        bahn(board, lage_a, a, pad1, ziel_a)
    bahn(board, lage_b, b, pad2, ziel_b)
    if variante in ("kreuzt", "kreuzt_innen"):
        # Through the centre from outline to outline: across every turn twice.
        bahn(board, lage if variante == "kreuzt" else pcbnew.In1_Cu, fremd, pcbnew.VECTOR2I(links + rand // 2, mitte.y + pcbnew.FromMM(0.5)),
             pcbnew.VECTOR2I(rechts - rand // 2, mitte.y + pcbnew.FromMM(0.5)))

    if variante == "guss":
        masse = netz(board, "GND")
        kupferlagen = pcbnew.LSET()
        for g in fp.GraphicalItems():
            if pcbnew.IsCopperLayer(g.GetLayer()):
                kupferlagen.AddLayer(g.GetLayer())
        ecke = pcbnew.VECTOR2I(links + pcbnew.FromMM(4), oben + pcbnew.FromMM(4))
        p = pcbnew.PAD(stecker)
        p.SetNumber("3")
        p.SetAttribute(pcbnew.PAD_ATTRIB_PTH)
        p.SetShape(pcbnew.PAD_SHAPE_CIRCLE)
        p.SetSize(pcbnew.VECTOR2I(pcbnew.FromMM(1.6), pcbnew.FromMM(1.6)))
        p.SetDrillSize(pcbnew.VECTOR2I(pcbnew.FromMM(0.8), pcbnew.FromMM(0.8)))
        p.SetLayerSet(pcbnew.PAD.PTHMask())
        p.SetPosition(ecke)
        p.SetNet(masse)
        stecker.Add(p)
        guss = pcbnew.ZONE(board)
        guss.SetLayerSet(kupferlagen)
        guss.SetNet(masse)
        umriss = guss.Outline()
        umriss.NewOutline()
        innen_rand = pcbnew.FromMM(1)
        for x, y in ((links + innen_rand, oben + innen_rand), (rechts - innen_rand, oben + innen_rand),
                     (rechts - innen_rand, unten - innen_rand), (links + innen_rand, unten - innen_rand)):
            umriss.Append(x, y)
        board.Add(guss)
        board.BuildConnectivity()
        if not pcbnew.ZONE_FILLER(board).Fill(board.Zones()):
            sys.exit("KiCad could not fill the pour")

    if not pcbnew.SaveBoard(ziel, board):
        sys.exit("could not save " + ziel)
    # The footprint type check is off in a new project; the design rule check reads it from the
    # project beside the board.
    projekt = ziel[:-len(".kicad_pcb")] + ".kicad_pro"
    with open(projekt, encoding="utf-8") as f:
        einstellungen = json.load(f)
    einstellungen["board"]["design_settings"]["rule_severities"]["footprint_type_mismatch"] = "error"
    with open(projekt, "w", encoding="utf-8") as f:
        json.dump(einstellungen, f, indent=2)


if __name__ == "__main__":
    main()
