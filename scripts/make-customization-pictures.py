#!/usr/bin/env python3
"""The GUI customisation's built-in pictures: drawn with ImageMagick, and embedded into the GUI library.

The pictures are committed; run this again only to change them:
    scripts/make-customization-pictures.py [output folder]
The output folder defaults to src/LibZtGui/src/guicustomization/defaults. Each file bears the name a theme gives
the picture; the two backgrounds are JPEG data under their ".png" names, as themes name them.

The build embeds the committed pictures (standard library only, no ImageMagick):
    scripts/make-customization-pictures.py --embed <pictures folder> <generated .cpp>
"""

import base64
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# File name, format, width, height and the constant that holds its Base64 text in the library.
PICTURES = [
    ("Hallvik_Logo.png", "png", 197, 46, "logoDefaultArray"),
    ("Background.png", "jpeg", 1280, 800, "backgroundDefaultArray"),
    ("Second_Background.png", "jpeg", 800, 480, "secondBackgroundDefault"),
    ("circle.png", "png", 790, 790, "circleDefaultArray"),
    ("left_Arrow.png", "png", 76, 76, "leftArrowArray"),
    ("right_Arrow.png", "png", 76, 76, "rightArrowArray"),
    ("beverageColumnBackgroundOn.png", "png", 240, 516, "backgroundBeverageOnArray"),
    ("beverageColumnBackgroundOff.png", "png", 240, 516, "backgroundBeverageOffArray"),
    ("beverageCarouselBackBackground.png", "png", 170, 244, "beverageCarouselBackArray"),
    ("beverageCarouselFrontBackground.png", "png", 210, 328, "beverageCarouselFrontArray"),
    ("btn_web.png", "png", 84, 52, "webPageEnterDefaultArray"),
    ("btn_home.png", "png", 84, 52, "webPageLeaveDefaultArray"),
    ("image_not_found.png", "png", 1, 1, "imageNotFoundArray"),
]

ACCENT = "#00bfa5"
LIGHT = "#eceff1"
DARK = "#263238"
COFFEE = "#6d4c41"


def shape(fill, stroke, width, primitive):
    return ["-fill", fill, "-stroke", stroke, "-strokewidth", str(width), "-draw", primitive]


def convert(out, name, *draw, background="none", extra=()):
    fmt, width, height = next((p[1], p[2], p[3]) for p in PICTURES if p[0] == name)
    args = ["convert", "-size", "%dx%d" % (width, height)]
    args += [background] if ":" in background else ["xc:" + background]
    args += list(draw) + list(extra)
    # No time stamps, so that a new run gives the same bytes.
    args += ["-depth", "8", "-strip", "-define", "png:exclude-chunks=date,time"]
    if fmt == "jpeg":
        args += ["-quality", "88"]
    args.append("%s:%s" % (fmt, os.path.join(out, name)))
    subprocess.run(args, check=True)


def arrow(points):
    return shape(LIGHT, "none", 0, "circle 38,38 38,4") + shape(DARK, "none", 0, "polygon " + points)


def tile(on):
    ground = "#1f2a2e" if not on else "#12433d"
    edge = ACCENT if on else "#455a64"
    return (shape(ground, edge, 4, "roundrectangle 4,4 235,511 24,24")
            + shape("none", edge, 2, "line 30,440 209,440"))


def draw(out):
    os.makedirs(out, exist_ok=True)
    # A cup, a steam curl and three bars standing for the house name.
    convert(out, "Hallvik_Logo.png",
            *shape(LIGHT, "none", 0, "polygon 6,14 34,14 30,40 10,40"),
            *shape("none", LIGHT, 3, "arc 28,18 40,32 270,90"),
            *shape("none", ACCENT, 2, "bezier 20,2 14,7 26,9 20,12"),
            *shape(LIGHT, "none", 0, "roundrectangle 52,10 190,18 3,3"),
            *shape(ACCENT, "none", 0, "roundrectangle 52,23 150,29 3,3"),
            *shape(LIGHT, "none", 0, "roundrectangle 52,34 170,38 2,2"))
    convert(out, "Background.png", background="gradient:#263238-#000000",
            extra=shape("none", "#37474f", 2, "arc -200,500 900,1400 270,360"))
    convert(out, "Second_Background.png", background="gradient:#1b2a30-#050505",
            extra=shape("none", "#37474f", 2, "arc 300,-300 1100,400 90,180"))
    # A disc of roasted grain with a rim; the grain keeps the picture as large as a photograph would be.
    convert(out, "circle.png",
            "-seed", "126", "+noise", "Random", "-fill", COFFEE, "-colorize", "55%",
            "(", "-size", "790x790", "xc:black", *shape("white", "none", 0, "circle 395,395 395,4"), ")",
            "-alpha", "off", "-compose", "CopyOpacity", "-composite",
            *shape("none", ACCENT, 8, "circle 395,395 395,8"),
            background="xc:" + COFFEE)
    convert(out, "left_Arrow.png", *arrow("48,18 24,38 48,58"))
    convert(out, "right_Arrow.png", *arrow("28,18 52,38 28,58"))
    convert(out, "beverageColumnBackgroundOn.png", *tile(True))
    convert(out, "beverageColumnBackgroundOff.png", *tile(False))
    convert(out, "beverageCarouselBackBackground.png",
            *shape("#1f2a2e", "#455a64", 3, "roundrectangle 3,3 166,240 18,18"))
    convert(out, "beverageCarouselFrontBackground.png",
            *shape("#263238", ACCENT, 4, "roundrectangle 4,4 205,323 22,22"),
            *shape("none", ACCENT, 2, "line 30,270 179,270"))
    # A globe and a house on the web pages' buttons.
    convert(out, "btn_web.png", *shape(DARK, LIGHT, 2, "roundrectangle 1,1 82,50 10,10"),
            *shape("none", LIGHT, 2, "circle 42,26 42,10"), *shape("none", LIGHT, 2, "ellipse 42,26 7,16 0,360"),
            *shape("none", LIGHT, 2, "line 26,26 58,26"))
    convert(out, "btn_home.png", *shape(DARK, LIGHT, 2, "roundrectangle 1,1 82,50 10,10"),
            *shape(LIGHT, "none", 0, "polygon 42,9 60,25 24,25"), *shape(LIGHT, "none", 0, "rectangle 29,25 55,42"),
            *shape(DARK, "none", 0, "rectangle 38,31 46,42"))
    convert(out, "image_not_found.png", background="#00000000")


def embed(folder, target):
    lines = ["// Generated by scripts/make-customization-pictures.py --embed from the committed pictures.",
             '#include "guicustomization/GuiCustomizationDefaults.h"', "",
             "namespace GuiCustomizationDefaults {", ""]
    for name, _fmt, _width, _height, constant in PICTURES:
        with open(os.path.join(folder, name), "rb") as picture:
            text = base64.b64encode(picture.read()).decode("ascii")
        lines.append("// %s" % name)
        lines.append("char const %s[] =" % constant)
        # Pieces of 4000 characters: compilers take long literals in parts better than in one.
        pieces = [text[i:i + 4000] for i in range(0, len(text), 4000)] or [""]
        lines += ['    "%s"' % piece for piece in pieces]
        lines[-1] += ";"
        lines.append("")
    lines.append("} // namespace GuiCustomizationDefaults")
    content = "\n".join(lines) + "\n"
    # An unchanged text keeps the file's time, so nothing recompiles.
    if os.path.exists(target):
        with open(target, "r", encoding="ascii") as old:
            if old.read() == content:
                return
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    with open(target + ".tmp", "w", encoding="ascii") as out:
        out.write(content)
    os.replace(target + ".tmp", target)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--embed":
        embed(sys.argv[2], sys.argv[3])
    elif len(sys.argv) <= 2:
        draw(sys.argv[1] if len(sys.argv) == 2 else os.path.join(ROOT, "src/LibZtGui/src/guicustomization/defaults"))
    else:
        sys.exit(__doc__)
