#!/usr/bin/env bash
# Checks the KiCad footprint with KiCad 9 itself (installed from Debian 12's backports when
# missing; a large download, so it is not part of the normal test run):
#   1. KiCad's footprint upgrade finds nothing to upgrade, and KiCad's own re-save of the footprint
#      holds the same items as ours;
#   2. on a small board with the coil and its two nets (pads 1 and 2 only, as a two-pin symbol
#      gives them; the vias of several layers have none) the design rule check finds no violation,
#      KiCad's footprint type check included (the footprint is SMD on one layer, through-hole with
#      the vias of several), and the same footprint with the other attribute is reported by it;
#   3. a track of another net across the turns, and a pad of another net on pad 1, are reported
#      as shorts;
#   4. a GND pour over the whole board on the coil's copper layers, filled by KiCad, passes the
#      check and keeps out of the coil's copper (its rule area); without the rule area
#      (--no-keepout) the same pour floods the square coil, with no violation reported.
# Each for a square coil on the solder side, a round one on the component side, a round one on
# the two layers of a 2-layer board and a square one on the four layers of a 4-layer board (there
# the short across the turns is also tried on an inner layer), both with their two pads outside
# and wired from beyond the coil, and a square one on two layers with pad 1 inside, written by
# flachwickel-cli into a ".pretty" folder that does not exist yet.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build_dir=${FLACHWICKEL_BUILD_DIR:-build}

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
kicad_major() {
    kicad-cli version 2>/dev/null | sed -n 's/^\([0-9]*\)\..*/\1/p'
}
# The backports suite comes from wherever this machine already takes Debian 12 from (a local
# mirror, a proxy or a snapshot): the URIs and keyring of its configured bookworm source, in
# deb822 (.sources) or the classic one-line format, with bookworm-backports as the suite.
backports_source() {
    /usr/bin/python3 - /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list.d/*.sources <<'EOF'
import re, sys

def deb822(text):
    for stanza in re.split(r"\n\s*\n", text):
        fields, key = {}, None
        for line in stanza.splitlines():
            if line.startswith("#") or not line.strip():
                continue
            if line[0] in " \t" and key:
                fields[key] += " " + line.strip()
            elif ":" in line:
                key, value = line.split(":", 1)
                key = key.strip().lower()
                fields[key] = value.strip()
        if fields.get("enabled", "yes").lower() == "no":
            continue
        if "deb" in fields.get("types", "").split() and "bookworm" in fields.get("suites", "").split():
            yield fields.get("uris", "").split(), fields.get("signed-by", "")

def one_line(text):
    for line in text.splitlines():
        line = line.split("#", 1)[0]
        options = re.search(r"\[([^]]*)\]", line)
        words = re.sub(r"\[[^]]*\]", " ", line).split()
        if len(words) >= 3 and words[0] == "deb" and words[2] == "bookworm":
            signed = ""
            for option in options.group(1).split() if options else []:
                if option.startswith("signed-by="):
                    signed = option.split("=", 1)[1]
            yield [words[1]], signed

uris, signed_by = [], ""
for path in sys.argv[1:]:
    try:
        text = open(path, encoding="utf-8").read()
    except OSError:
        continue
    for found, signed in (deb822 if path.endswith(".sources") else one_line)(text):
        uris += [u for u in found if u not in uris]
        signed_by = signed_by or signed
if not uris:
    sys.exit("no Debian bookworm source is configured in apt's sources")
print("Types: deb")
print("URIs: " + " ".join(uris))
print("Suites: bookworm-backports")
print("Components: main")
if signed_by:
    print("Signed-By: " + signed_by)
EOF
}
if [ "$(kicad_major)" != 9 ]; then
    echo "Installing KiCad 9 from bookworm-backports"
    source_entry=$(backports_source)
    echo "$source_entry" |
        "${sudo[@]}" tee /etc/apt/sources.list.d/bookworm-backports.sources >/dev/null
    "${sudo[@]}" apt-get update -qq
    # sudo resets the environment: the variable goes through env to reach apt-get.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        -t bookworm-backports kicad
fi
echo "KiCad $(kicad-cli version)"

if [ ! -x "$build_dir/cli/flachwickel-cli" ]; then
    scripts/install-deps.sh
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build_dir" -j"$(nproc)" --target flachwickel-cli >/dev/null
cli=$repo/$build_dir/cli/flachwickel-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0
check() {  # check DESCRIPTION COMMAND...
    if "${@:2}"; then
        echo "  ok    $1"
        passed=$((passed + 1))
    else
        echo "  FAIL  $1"
        failures=$((failures + 1))
    fi
}

# The top-level items of a footprint without their uuids, each as one line, sorted: KiCad
# sorts the drawings when it saves, and names itself as the generator.
items() {
    /usr/bin/python3 - "$1" <<'EOF'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
text = re.sub(r'\s*\(uuid "[^"]*"\)', "", text)
items, depth, current = [], 0, ""
for ch in text:
    if ch == "(":
        depth += 1
    if depth >= 2:
        current += ch
    if ch == ")":
        depth -= 1
        if depth == 1:
            items.append(" ".join(current.split()))
            current = ""
items = [i for i in items if not i.startswith(("(generator", "(generator_version"))]
print("\n".join(sorted(items)))
EOF
}

same_items_as_kicad() {  # library name
    kicad-cli fp upgrade --force "$1" -o "$work/resaved.pretty" >/dev/null &&
        diff <(items "$1/$2.kicad_mod") <(items "$work/resaved.pretty/$2.kicad_mod") &&
        rm -rf "$work/resaved.pretty"
}

nothing_to_upgrade() {  # library
    local out
    out=$(kicad-cli fp upgrade "$1" -o "$work/upgraded.pretty" 2>&1)
    [[ $out == *"not updated"* ]] && [ ! -e "$work/upgraded.pretty" ]
}

# drc BOARD EXPECTATION: "clean", "short:FREMD" (a short between FREMD and the coil L1) or
# "type" (KiCad's footprint type check reports L1).
drc() {
    kicad-cli pcb drc --format json --severity-all --all-track-errors -o "$1.json" "$1" >/dev/null
    /usr/bin/python3 - "$1.json" "$2" <<'EOF'
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
found = report.get("violations", []) + report.get("unconnected_items", [])
for v in found[:3]:
    print("        %s: %s" % (v["type"], "; ".join(i["description"] for i in v["items"])))
if len(found) > 3:
    print("        ... %d in all" % len(found))
if sys.argv[2] == "clean":
    sys.exit(1 if found else 0)
if sys.argv[2] == "type":
    sys.exit(0 if any(v["type"] == "footprint_type_mismatch"
                      and any(i["description"] == "Footprint L1" for i in v["items"])
                      for v in found) else 1)
net = sys.argv[2].split(":")[1]
shorts = [v for v in found if v["type"] == "shorting_items"
          and any(net in i["description"] for i in v["items"])
          and any(" of L1 " in i["description"] for i in v["items"])]
sys.exit(0 if shorts else 1)
EOF
}

# pour BOARD EXPECTATION: the filled GND pour of the board, on each copper layer of L1, "clear" of
# the rectangle of L1's copper drawings on that layer, or "floods" it; a pour without a single
# filled corner fails either way.
pour() {
    /usr/bin/python3 - "$1" "$2" <<'EOF'
import sys
import pcbnew
board = pcbnew.LoadBoard(sys.argv[1])
coil = board.FindFootprintByReference("L1")
corners = inside = 0
for zone in board.Zones():
    if zone.GetNetname() != "GND":
        continue
    for layer in zone.GetLayerSet().Seq():
        copper = [g for g in coil.GraphicalItems() if g.GetLayer() == layer]
        if not copper:
            continue
        box = copper[0].GetBoundingBox()
        for g in copper[1:]:
            box.Merge(g.GetBoundingBox())
        margin = pcbnew.FromMM(0.001)
        fill = zone.GetFilledPolysList(layer)
        for i in range(fill.OutlineCount()):
            outline = fill.Outline(i)
            for j in range(outline.PointCount()):
                p = outline.CPoint(j)
                corners += 1
                if (box.GetLeft() + margin < p.x < box.GetRight() - margin
                        and box.GetTop() + margin < p.y < box.GetBottom() - margin):
                    inside += 1
print("        pour: %d corners, %d of them within the coil's copper" % (corners, inside))
sys.exit(0 if corners > 0 and (inside == 0) == (sys.argv[2] == "clear") else 1)
EOF
}

# outside BOARD: both of L1's pads are reached from outside the coil: the connector pads their
# tracks lead to lie beyond L1's courtyard, as on a board of exactly the coil's layers, where
# nothing reaches into the free centre.
outside() {
    /usr/bin/python3 - "$1" <<'EOF'
import sys
import pcbnew
board = pcbnew.LoadBoard(sys.argv[1])
coil = board.FindFootprintByReference("L1")
hof = coil.GetCourtyard(pcbnew.F_CrtYd).BBox()
if hof.GetWidth() == 0:
    hof = coil.GetCourtyard(pcbnew.B_CrtYd).BBox()
stecker = board.FindFootprintByReference("J1")
drinnen = [p.GetNumber() for p in stecker.Pads() if p.GetNumber() in ("1", "2")
           and hof.Contains(p.GetPosition())]
print("        %d copper layers; connector pads inside the coil: %s"
      % (board.GetCopperLayerCount(), ", ".join(drinnen) or "none"))
sys.exit(1 if drinnen else 0)
EOF
}

not_outside() { ! outside "$1"; }

# library DIR NAME CLI-OPTIONS...: the footprint written into DIR/Spulen.pretty, and the board
# project's library table that names it, so that the check of the placed footprint against its
# library finds it.
library() {
    local dir=$1 name=$2
    shift 2
    mkdir -p "$dir"
    (cd "$dir" && "$cli" "$@" --kicad "Spulen.pretty/$name.kicad_mod" >/dev/null)
    cat >"$dir/fp-lib-table" <<'EOF'
(fp_lib_table
	(version 7)
	(lib (name "Spulen") (type "KiCad") (uri "${KIPRJMOD}/Spulen.pretty") (options "") (descr ""))
)
EOF
}

coil() {  # name, cli options...
    local name=$1
    shift
    local dir=$work/$name
    echo "$name: flachwickel-cli $*"
    library "$dir" "$name" "$@"
    check "footprint written into the new folder Spulen.pretty" test -f "$dir/Spulen.pretty/$name.kicad_mod"
    check "kicad-cli fp upgrade: nothing to upgrade" nothing_to_upgrade "$dir/Spulen.pretty"
    check "KiCad's re-save holds the same items" same_items_as_kicad "$dir/Spulen.pretty" "$name"
    local attribute
    attribute=$(sed -n 's/^\t(attr \([a-z_]*\).*/\1/p' "$dir/Spulen.pretty/$name.kicad_mod")
    check "the footprint is $attribute" test "$attribute" = \
        "$(grep -q thru_hole "$dir/Spulen.pretty/$name.kicad_mod" && echo through_hole || echo smd)"
    # The same footprint with the other attribute, for the footprint type check to find.
    mkdir -p "$dir/Anders.pretty"
    sed 's/^\t(attr smd /\t(attr OTHER /; s/^\t(attr through_hole /\t(attr smd /;
         s/^\t(attr OTHER /\t(attr through_hole /' \
        "$dir/Spulen.pretty/$name.kicad_mod" >"$dir/Anders.pretty/$name.kicad_mod"
    /usr/bin/python3 "$repo/scripts/kicad-platine.py" "$dir/Anders.pretty" "$name" \
        "$dir/anders.kicad_pcb" sauber
    local variants=(sauber kreuzt an_pad1 guss)
    if grep -q '"In1.Cu"' "$dir/Spulen.pretty/$name.kicad_mod"; then
        variants+=(kreuzt_innen)
    fi
    for variant in "${variants[@]}"; do
        /usr/bin/python3 "$repo/scripts/kicad-platine.py" "$dir/Spulen.pretty" "$name" \
            "$dir/$variant.kicad_pcb" "$variant"
    done
    check "DRC (footprint type check on): the coil with its two nets has no violation" \
        drc "$dir/sauber.kicad_pcb" clean
    case ${PADS:-} in
        aussen) check "both pads are connected from outside the coil" \
            outside "$dir/sauber.kicad_pcb" ;;
        innen) check "a pad is connected inside the coil (the check above can fail)" \
            not_outside "$dir/sauber.kicad_pcb" ;;
    esac
    check "DRC: the footprint with the other attribute is a footprint type mismatch" \
        drc "$dir/anders.kicad_pcb" type
    check "DRC: a track of another net across the turns is a short" \
        drc "$dir/kreuzt.kicad_pcb" short:FREMD
    check "DRC: a pad of another net on pad 1 is a short" drc "$dir/an_pad1.kicad_pcb" short:FREMD
    if [ -f "$dir/kreuzt_innen.kicad_pcb" ]; then
        check "DRC: a track of another net across the turns of an inner layer is a short" \
            drc "$dir/kreuzt_innen.kicad_pcb" short:FREMD
    fi
    check "DRC: a GND pour over the coil, filled by KiCad, has no violation" \
        drc "$dir/guss.kicad_pcb" clean
    check "the filled pour keeps clear of the coil's copper" pour "$dir/guss.kicad_pcb" clear
}

# Without the rule area the same pour fills between the turns and the free centre, and KiCad's
# check reports nothing: the pour's own geometry is what shows it.
without_keepout() {  # name, cli options...
    local name=$1
    shift
    local dir=$work/$name-ohne
    echo "$name without the rule area: flachwickel-cli $* --no-keepout"
    library "$dir" "$name" "$@" --no-keepout
    check "no rule area in the footprint" \
        bash -c '! grep -q "(zone" "$1"' _ "$dir/Spulen.pretty/$name.kicad_mod"
    /usr/bin/python3 "$repo/scripts/kicad-platine.py" "$dir/Spulen.pretty" "$name" \
        "$dir/guss.kicad_pcb" guss
    check "the filled pour floods the coil" pour "$dir/guss.kicad_pcb" floods
}

coil Quadrat --turns 5
coil Rund --round --top --pitch 1mm --turns 12
# Even layer counts in series have both pads outside by default: on a board of exactly that many
# layers they are wired from outside the coil. With pad 1 inside, both pads sit in the centre.
PADS=aussen coil Zweilagig --layers 2 --round --top --pitch 1mm --turns 6
PADS=aussen coil Vierlagig --stack 4x1.6 --turns 5
PADS=innen coil ZweilagigInnen --layers 2 --pad1 inner --turns 5
without_keepout Quadrat --turns 5

# What KiCad cannot check inside the coil's net tie, and the via sizes it reports only on the
# board, our warning names as the coil is written.
rules_warned() {
    local out
    out=$("$cli" --layers 2 --via-drill 0.2mm --via-pad 0.35mm --rules 6/40/5/12mil \
        --kicad "$work/regeln.kicad_mod" 2>&1 >/dev/null)
    echo "$out" | sed 's/^/        /'
    [[ $out == *"the gap between turns"* && $out == *"annular ring"* &&
        $out == *"via drill"* ]] && [ -f "$work/regeln.kicad_mod" ]
}
echo "Rules: flachwickel-cli --layers 2 --via-drill 0.2mm --via-pad 0.35mm --rules 6/40/5/12mil"
check "a coil breaking the named rules is written with our warning for each rule" rules_warned

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
