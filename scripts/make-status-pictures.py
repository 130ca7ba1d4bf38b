#!/usr/bin/env python3
"""Draws the root window's small pictures (status bars, canister panel, language flags, forecast) with ImageMagick.

The pictures are committed; run this again only to change them:
    scripts/make-status-pictures.py [output folder]
The output folder defaults to src/LibZtStandardPlatform/src/qml/images.
"""

import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "src/LibZtStandardPlatform/src/qml/images")

OK = "#43a047"
KO = "#e53935"
LIGHT = "#eceff1"
DIM = "#607d8b"


def convert(path, width, height, *draw, background="none"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    args = ["convert", "-size", "%dx%d" % (width, height), "xc:" + background]
    args += list(draw)
    # Small indexed files without time stamps, so that a new run gives the same bytes.
    args += ["-strip", "-define", "png:exclude-chunks=date,time", path]
    subprocess.run(args, check=True)


def shape(fill, stroke, width, primitive):
    return ["-fill", fill, "-stroke", stroke, "-strokewidth", str(width), "-draw", primitive]


# Status bar: 32 x 32 icons, one per state.
def status_icons():
    folder = os.path.join(OUT, "statusbar")
    for state, colour in (("ok", OK), ("ko", KO)):
        convert(os.path.join(folder, "water_%s.png" % state), 32, 32,
                *shape(colour, "none", 0, "circle 16,21 16,30"),
                *shape(colour, "none", 0, "polygon 16,2 8,17 24,17"))
        convert(os.path.join(folder, "coffee_%s.png" % state), 32, 32,
                *shape(colour, "none", 0, "ellipse 16,16 10,14 0,360"),
                *shape("none", "#263238", 2, "bezier 16,3 10,12 22,20 16,29"))
        convert(os.path.join(folder, "powder_%s.png" % state), 32, 32,
                *shape("none", colour, 2, "roundrectangle 7,6 25,29 3,3"),
                *shape(colour, "none", 0, "rectangle 5,3 27,7"),
                *shape(colour, "none", 0, "polygon 9,28 16,17 23,28"))
        convert(os.path.join(folder, "espressogroup_%s.png" % state), 32, 32,
                *shape(colour, "none", 0, "rectangle 4,3 28,9"),
                *shape(colour, "none", 0, "rectangle 14,9 18,14"),
                *shape("none", colour, 2, "roundrectangle 8,17 22,29 2,2"),
                *shape("none", colour, 2, "arc 19,19 27,26 270,90"))
        teeth = []
        for x, y in ((14, 2), (14, 24), (2, 14), (24, 14)):
            teeth += shape(colour, "none", 0, "rectangle %d,%d %d,%d" % (x, y, x + 4, y + 6 if y in (2, 24) else y + 4))
        convert(os.path.join(folder, "grinders_%s.png" % state), 32, 32,
                *shape(colour, "none", 0, "circle 16,16 16,5"),
                *shape(colour, "none", 0, "rectangle 2,14 30,18"),
                *shape(colour, "none", 0, "rectangle 14,2 18,30"),
                *teeth,
                *shape("#263238", "none", 0, "circle 16,16 16,12"))
    # Wi-Fi: three arcs above a dot, lit up to the signal strength.
    for name, lit in (("high", 3), ("medium", 2), ("low", 1)):
        draw = shape(LIGHT, "none", 0, "circle 16,27 16,30")
        for arc in range(3):
            colour = LIGHT if arc < lit else DIM
            r = 8 + arc * 6
            draw += shape("none", colour, 3, "arc %d,%d %d,%d 225,315" % (16 - r, 27 - r, 16 + r, 27 + r))
        convert(os.path.join(folder, "wifi_%s.png" % name), 32, 32, *draw)


# Canister panel: outlines whose inside stays clear, so that the fill drawn below them shows through.
def canister_pictures():
    folder = os.path.join(OUT, "canisters")
    # Espresso hopper: a lid with a bean; instant canister: a lid with a spout.
    convert(os.path.join(folder, "canister_espresso.png"), 100, 220,
            *shape("none", LIGHT, 4, "roundrectangle 6,30 94,216 8,8"),
            *shape(LIGHT, "none", 0, "roundrectangle 2,4 98,26 6,6"),
            *shape("#6d4c41", "none", 0, "ellipse 50,15 12,8 0,360"),
            *shape("none", LIGHT, 2, "line 44,15 56,15"))
    convert(os.path.join(folder, "canister_instant.png"), 100, 220,
            *shape("none", LIGHT, 4, "roundrectangle 6,30 94,216 8,8"),
            *shape(LIGHT, "none", 0, "roundrectangle 2,12 98,26 6,6"),
            *shape(LIGHT, "none", 0, "rectangle 40,2 60,12"))
    convert(os.path.join(folder, "liquid_waste.png"), 100, 80,
            *shape("none", LIGHT, 4, "polygon 4,30 96,30 84,76 16,76"),
            *shape("none", LIGHT, 2, "line 20,40 80,40"),
            *shape("#4fc3f7", "none", 0, "circle 50,12 50,20"),
            *shape("#4fc3f7", "none", 0, "polygon 50,0 44,10 56,10"))
    convert(os.path.join(folder, "solid_waste.png"), 100, 120,
            *shape("none", LIGHT, 4, "polygon 8,14 92,14 82,116 18,116"),
            *shape(LIGHT, "none", 0, "roundrectangle 2,2 98,12 4,4"))
    convert(os.path.join(folder, "coffee_pad.png"), 60, 60,
            *shape("#8d6e63", "#5d4037", 3, "circle 30,30 30,4"),
            *shape("none", "#5d4037", 2, "circle 30,30 30,14"))
    convert(os.path.join(folder, "symbol_ok.png"), 48, 48,
            *shape(OK, "none", 0, "circle 24,24 24,2"),
            *shape("none", "white", 5, "polyline 12,25 21,34 36,15"))
    convert(os.path.join(folder, "symbol_ko.png"), 48, 48,
            *shape(KO, "none", 0, "circle 24,24 24,2"),
            *shape("none", "white", 5, "line 15,15 33,33"),
            *shape("none", "white", 5, "line 33,15 15,33"))
    convert(os.path.join(folder, "failure_blocking.png"), 32, 32,
            *shape(KO, "none", 0, "circle 16,16 16,1"),
            *shape("white", "none", 0, "rectangle 14,6 18,20"),
            *shape("white", "none", 0, "rectangle 14,23 18,27"))
    # Draggable bar grip, plain and with a warning sign.
    grip = shape("#37474f", LIGHT, 2, "roundrectangle 1,1 199,47 12,12")
    for y in (16, 24, 32):
        grip += shape("none", LIGHT, 3, "line 70,%d 130,%d" % (y, y))
    convert(os.path.join(OUT, "draggable", "grip.png"), 200, 48, *grip)
    warning = shape("#37474f", "#fb8c00", 3, "roundrectangle 2,2 198,46 12,12")
    for y in (16, 24, 32):
        warning += shape("none", LIGHT, 3, "line 70,%d 130,%d" % (y, y))
    warning += shape("#fb8c00", "none", 0, "polygon 160,8 180,40 140,40")
    warning += shape("white", "none", 0, "rectangle 158,18 162,31")
    warning += shape("white", "none", 0, "rectangle 158,34 162,37")
    convert(os.path.join(OUT, "draggable", "grip_warning.png"), 200, 48, *warning)


# Flags: simple 60 x 40 drawings of bands and one sign, not the exact flags.
W, H = 60, 40


def bands(colours, vertical=False, weights=None):
    weights = weights or [1] * len(colours)
    total = float(sum(weights))
    draw, start = [], 0.0
    for colour, weight in zip(colours, weights):
        end = start + weight / total * (W if vertical else H)
        if vertical:
            box = "rectangle %d,0 %d,%d" % (round(start), round(end) - 1, H - 1)
        else:
            box = "rectangle 0,%d %d,%d" % (round(start), W - 1, round(end) - 1)
        draw += shape(colour, "none", 0, box)
        start = end
    return draw


def nordic(background, cross, inner=None):
    draw = shape(background, "none", 0, "rectangle 0,0 59,39")
    draw += shape(cross, "none", 0, "rectangle 16,0 25,39") + shape(cross, "none", 0, "rectangle 0,15 59,24")
    if inner:
        draw += shape(inner, "none", 0, "rectangle 18,0 23,39") + shape(inner, "none", 0, "rectangle 0,17 59,22")
    return draw


def field(colour):
    return shape(colour, "none", 0, "rectangle 0,0 59,39")


def disc(colour, x=30, y=20, r=10):
    return shape(colour, "none", 0, "circle %d,%d %d,%d" % (x, y, x, y + r))


def stripes(first, second, count):
    return bands([first if i % 2 == 0 else second for i in range(count)])


FLAGS = {
    "southafrica": bands(["#de3831", "#007a4d", "#002395"]) + shape("#000000", "#ffb612", 2, "polygon 0,6 18,20 0,34"),
    "albania": field("#e41e20") + disc("#000000", r=9),
    "arabic": field("#006c35") + shape("none", "white", 3, "line 14,26 46,26"),
    "basque": field("#d52b1e") + shape("none", "#009b48", 6, "line 0,0 59,39") + shape("none", "#009b48", 6, "line 59,0 0,39")
    + shape("white", "none", 0, "rectangle 27,0 32,39") + shape("white", "none", 0, "rectangle 0,17 59,22"),
    "bulgary": bands(["#ffffff", "#00966e", "#d62612"]),
    "catalan": stripes("#fcdd09", "#da121a", 9),
    "china": field("#de2910") + disc("#ffde00", 12, 11, 6),
    "croatia": bands(["#ff0000", "#ffffff", "#171796"]) + shape("#ff0000", "#171796", 1, "rectangle 24,12 35,26"),
    "czechrepublic": bands(["#ffffff", "#d7141a"]) + shape("#11457e", "none", 0, "polygon 0,0 30,20 0,39"),
    "denmark": nordic("#c60c30", "#ffffff"),
    "netherlands": bands(["#ae1c28", "#ffffff", "#21468b"]),
    "uk": field("#012169") + shape("none", "white", 8, "line 0,0 59,39") + shape("none", "white", 8, "line 59,0 0,39")
    + shape("none", "#c8102e", 3, "line 0,0 59,39") + shape("none", "#c8102e", 3, "line 59,0 0,39")
    + shape("white", "none", 0, "rectangle 24,0 35,39") + shape("white", "none", 0, "rectangle 0,14 59,25")
    + shape("#c8102e", "none", 0, "rectangle 26,0 33,39") + shape("#c8102e", "none", 0, "rectangle 0,16 59,23"),
    "estonia": bands(["#0072ce", "#000000", "#ffffff"]),
    "finland": nordic("#ffffff", "#003580"),
    "france": bands(["#0055a4", "#ffffff", "#ef4135"], vertical=True),
    "germany": bands(["#000000", "#dd0000", "#ffce00"]),
    "greece": stripes("#0d5eaf", "#ffffff", 9) + shape("#0d5eaf", "none", 0, "rectangle 0,0 22,21")
    + shape("white", "none", 0, "rectangle 9,0 13,21") + shape("white", "none", 0, "rectangle 0,9 22,13"),
    "israel": field("#ffffff") + shape("#0038b8", "none", 0, "rectangle 0,4 59,9") + shape("#0038b8", "none", 0, "rectangle 0,30 59,35")
    + shape("none", "#0038b8", 2, "polygon 30,11 38,25 22,25") + shape("none", "#0038b8", 2, "polygon 30,29 38,15 22,15"),
    "hungary": bands(["#ce2939", "#ffffff", "#477050"]),
    "iceland": nordic("#02529c", "#ffffff", "#dc1e35"),
    "italy": bands(["#009246", "#ffffff", "#ce2b37"], vertical=True),
    "japan": field("#ffffff") + disc("#bc002d", r=11),
    "korean": field("#ffffff") + disc("#cd2e3a", r=10) + shape("#0047a0", "none", 0, "ellipse 30,20 10,10 0,180"),
    "latvia": bands(["#9e3039", "#ffffff", "#9e3039"], weights=[2, 1, 2]),
    "lithuania": bands(["#fdb913", "#006a44", "#c1272d"]),
    "macedonian": field("#d20000") + shape("none", "#ffe600", 4, "line 0,0 59,39") + shape("none", "#ffe600", 4, "line 59,0 0,39")
    + shape("none", "#ffe600", 4, "line 30,0 30,39") + shape("none", "#ffe600", 4, "line 0,20 59,20") + disc("#ffe600", r=7),
    "norway": nordic("#ba0c2f", "#ffffff", "#00205b"),
    "iran": bands(["#239f40", "#ffffff", "#da0000"]) + disc("#da0000", r=4),
    "poland": bands(["#ffffff", "#dc143c"]),
    "portugal": bands(["#006600", "#ff0000"], vertical=True, weights=[2, 3]) + disc("#ffe900", 24, 20, 8),
    "romanian": bands(["#002b7f", "#fcd116", "#ce1126"], vertical=True),
    "russia": bands(["#ffffff", "#0039a6", "#d52b1e"]),
    "serbian": bands(["#c6363c", "#0c4076", "#ffffff"]) + shape("#c6363c", "white", 1, "roundrectangle 14,10 24,28 3,3"),
    "slovakia": bands(["#ffffff", "#0b4ea2", "#ee1c25"]) + shape("#ee1c25", "white", 2, "roundrectangle 12,9 26,30 4,4"),
    "slovenia": bands(["#ffffff", "#005da4", "#ed1c24"]) + shape("#005da4", "#ed1c24", 1, "polygon 12,6 24,6 18,18"),
    "spain": bands(["#aa151b", "#f1bf00", "#aa151b"], weights=[1, 2, 1]) + shape("#aa151b", "none", 0, "rectangle 12,15 18,24"),
    "sweden": nordic("#006aa7", "#fecc00"),
    "thai": bands(["#a51931", "#f4f5f8", "#2d2a4a", "#f4f5f8", "#a51931"], weights=[1, 1, 2, 1, 1]),
    "turkey": field("#e30a17") + disc("#ffffff", 24, 20, 10) + disc("#e30a17", 27, 20, 8) + disc("#ffffff", 38, 20, 3),
    "ukraine": bands(["#0057b7", "#ffd700"]),
    "senegal": bands(["#00853f", "#fdef42", "#e31b23"], vertical=True) + disc("#00853f", r=4),
    "bosnian": field("#002395") + shape("#fecb00", "none", 0, "polygon 16,0 46,0 46,39"),
    "switzerland": field("#da291c") + shape("white", "none", 0, "rectangle 26,8 33,31") + shape("white", "none", 0, "rectangle 18,16 41,23"),
    "tc": field("#fe0000") + shape("#000095", "none", 0, "rectangle 0,0 29,19") + disc("#ffffff", 15, 10, 5),
    "canada": bands(["#d80621", "#ffffff", "#d80621"], vertical=True, weights=[1, 2, 1]) + disc("#d80621", r=7),
    "portorico": stripes("#ed0000", "#ffffff", 5) + shape("#0050f0", "none", 0, "polygon 0,0 28,20 0,39") + disc("#ffffff", 9, 20, 3),
    "australia": field("#012169") + shape("white", "none", 0, "rectangle 0,0 29,19") + shape("#c8102e", "none", 0, "rectangle 12,0 17,19")
    + shape("#c8102e", "none", 0, "rectangle 0,8 29,11") + disc("#ffffff", 15, 30, 4) + disc("#ffffff", 45, 12, 2)
    + disc("#ffffff", 50, 26, 2) + disc("#ffffff", 40, 32, 2),
    "usa": stripes("#b22234", "#ffffff", 13) + shape("#3c3b6e", "none", 0, "rectangle 0,0 24,21"),
    "unitedarabemirates": bands(["#00732f", "#ffffff", "#000000"]) + shape("#ff0000", "none", 0, "rectangle 0,0 14,39"),
    "montenegrin": field("#d4af37") + shape("#c40308", "none", 0, "rectangle 3,3 56,36") + disc("#d4af37", r=8),
    "singapore": bands(["#ef3340", "#ffffff"]) + disc("#ffffff", 12, 10, 6) + disc("#ef3340", 15, 10, 5),
    "austria": bands(["#ed2939", "#ffffff", "#ed2939"]),
    "bahrain": field("#ce1126") + shape("#ffffff", "none", 0, "polygon 0,0 15,0 21,4 15,8 21,12 15,16 21,20 15,24 21,28 15,32 21,36 15,39 0,39"),
    "brazil": field("#009c3b") + shape("#ffdf00", "none", 0, "polygon 30,4 56,20 30,36 4,20") + disc("#002776", r=9),
    "egypt": bands(["#ce1126", "#ffffff", "#000000"]) + disc("#c09300", r=4),
    "kuwait": bands(["#007a3d", "#ffffff", "#ce1126"]) + shape("#000000", "none", 0, "polygon 0,0 15,13 15,26 0,39"),
    "qatar": field("#8a1538") + shape("#ffffff", "none", 0, "polygon 0,0 15,0 21,4 15,8 21,12 15,16 21,20 15,24 21,28 15,32 21,36 15,39 0,39"),
    # A language without its own picture: a grey card crossed out.
    "missing": field("#b0bec5") + shape("none", "#546e7a", 2, "rectangle 1,1 58,38")
    + shape("none", "#546e7a", 2, "line 1,1 58,38") + shape("none", "#546e7a", 2, "line 58,1 1,38"),
}


# Forecast: one 96 x 96 picture per kind of weather the icon rules name.
SUN = "#fbc02d"
CLOUD = "#cfd8dc"
DARK_CLOUD = "#78909c"
WATER = "#4fc3f7"


def sun(x, y, r):
    draw = shape(SUN, "none", 0, "circle %d,%d %d,%d" % (x, y, x, y + r))
    for dx, dy in ((1, 0), (0, 1), (-1, 0), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)):
        draw += shape("none", SUN, 4, "line %d,%d %d,%d" % (x + dx * (r + 5), y + dy * (r + 5),
                                                           x + dx * (r + 13), y + dy * (r + 13)))
    return draw


def cloud(colour, dy=0):
    return (shape(colour, "none", 0, "circle 36,%d 36,%d" % (46 + dy, 62 + dy))
            + shape(colour, "none", 0, "circle 58,%d 58,%d" % (40 + dy, 62 + dy))
            + shape(colour, "none", 0, "roundrectangle 14,%d 84,%d 14,14" % (44 + dy, 70 + dy)))


def drops(colour, shape_of):
    draw = []
    for x in (30, 48, 66):
        draw += shape_of(colour, x)
    return draw


def weather_pictures():
    rain = lambda colour, x: shape("none", colour, 4, "line %d,76 %d,90" % (x, x - 4))
    hail = lambda colour, x: shape(colour, "none", 0, "circle %d,84 %d,89" % (x, x))
    flake = lambda colour, x: (shape("none", colour, 3, "line %d,76 %d,92" % (x, x))
                               + shape("none", colour, 3, "line %d,84 %d,84" % (x - 7, x + 7)))
    pictures = {
        "Sunny": sun(48, 48, 20),
        "Sunny_Cloud": sun(34, 34, 14) + cloud(CLOUD, 8),
        "Cloud": cloud(CLOUD),
        "Rain": cloud(DARK_CLOUD, -10) + drops(WATER, rain),
        "Hail": cloud(DARK_CLOUD, -10) + drops("white", hail),
        "Storm": cloud(DARK_CLOUD, -10) + shape(SUN, "none", 0, "polygon 50,58 36,80 48,80 40,96 62,70 50,70 58,58"),
        "Snow": cloud(CLOUD, -10) + drops("white", flake),
    }
    for stem, draw in pictures.items():
        convert(os.path.join(OUT, "%s.png" % stem), 96, 96, *draw)


def flags():
    for stem, draw in FLAGS.items():
        convert(os.path.join(OUT, "flags", "flag_%s.png" % stem), W, H, *draw, background="white")


if __name__ == "__main__":
    status_icons()
    canister_pictures()
    flags()
    weather_pictures()
