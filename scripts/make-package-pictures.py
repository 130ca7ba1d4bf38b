#!/usr/bin/env python3
"""Draws the customer package's shell pictures (panels, buttons, icons, language flags) with ImageMagick.

The pictures are committed; run this again only to change them:
    scripts/make-package-pictures.py [output folder]
The output folder defaults to src/VeltaMiravelGuiPackage/images (served as "/veltamiravelguipackage/images/").
"""

import importlib.util
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "src/VeltaMiravelGuiPackage/images")

# The drawing helpers and the flag drawings of the root window's pictures.
_spec = importlib.util.spec_from_file_location("statuspictures", os.path.join(ROOT, "scripts/make-status-pictures.py"))
status = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(status)
convert, shape = status.convert, status.shape

ACCENT = "#00ffe4"
LIGHT = "#eceff1"
DARK = "#263238"
GREEN = "#a2d701"


def out(name):
    return os.path.join(OUT, name)


def panels():
    # The message pop-up's panel and its close button.
    convert(out("popup_panel.png"), 900, 600,
            *shape("#263238", "#00bfa5", 6, "roundrectangle 3,3 896,596 40,40"))
    convert(out("close.png"), 70, 70, *shape("#37474f", LIGHT, 4, "circle 35,35 35,4"),
            *shape("none", LIGHT, 6, "line 22,22 48,48"), *shape("none", LIGHT, 6, "line 48,22 22,48"))
    # The wait-for-cup dialog's picture and its icon.
    convert(out("cup_panel.png"), 844, 875, *shape("#1b2a30", ACCENT, 6, "roundrectangle 3,3 840,871 50,50"))
    convert(out("own_cup.png"), 200, 220, *shape(LIGHT, "none", 0, "polygon 30,20 170,20 150,200 50,200"),
            *shape("none", LIGHT, 12, "arc 130,60 200,150 -90,90"))


def header_icons():
    # A plain logo: a cup under a steam line, on a dark band.
    convert(out("logo.png"), 400, 150, *shape(DARK, "none", 0, "roundrectangle 0,0 399,149 30,30"),
            *shape(LIGHT, "none", 0, "polygon 150,60 250,60 240,130 160,130"),
            *shape("none", LIGHT, 8, "arc 230,75 275,115 -90,90"),
            *shape("none", ACCENT, 5, "bezier 185,50 175,35 195,25 185,10"),
            *shape("none", ACCENT, 5, "bezier 215,50 205,35 225,25 215,10"))
    convert(out("back_arrow.png"), 80, 93, *shape(LIGHT, "none", 0, "polygon 70,5 10,46 70,88 70,66 40,46 70,26"))
    convert(out("web_enter.png"), 100, 100, *shape("none", LIGHT, 6, "circle 50,50 50,8"),
            *shape("none", LIGHT, 4, "ellipse 50,50 18,42 0,360"), *shape("none", LIGHT, 4, "line 8,50 92,50"))
    convert(out("web_leave.png"), 100, 100, *shape("none", ACCENT, 6, "circle 50,50 50,8"),
            *shape("none", ACCENT, 6, "line 30,30 70,70"), *shape("none", ACCENT, 6, "line 70,30 30,70"))
    convert(out("door_closed.png"), 70, 100, *shape("#455a64", LIGHT, 4, "rectangle 5,5 64,94"),
            *shape(LIGHT, "none", 0, "circle 52,52 52,57"))
    convert(out("door_open.png"), 70, 100, *shape("none", LIGHT, 4, "rectangle 5,5 64,94"),
            *shape("#455a64", LIGHT, 3, "polygon 5,5 40,15 40,104 5,94"))


def footer_icons():
    convert(out("nutrition.png"), 40, 40, *shape("none", LIGHT, 3, "circle 20,20 20,3"),
            *shape(LIGHT, "none", 0, "rectangle 18,17 22,31"), *shape(LIGHT, "none", 0, "circle 20,11 20,13"))
    convert(out("free_vend.png"), 40, 40, *shape("none", LIGHT, 3, "roundrectangle 3,8 36,31 4,4"),
            *shape(LIGHT, "none", 0, "rectangle 8,16 31,19"))
    convert(out("arrow_left.png"), 30, 60, *shape(LIGHT, "none", 0, "polygon 27,3 3,30 27,57"))
    convert(out("arrow_right.png"), 30, 60, *shape(LIGHT, "none", 0, "polygon 3,3 27,30 3,57"))
    convert(out("thermometer.png"), 30, 60, *shape("none", LIGHT, 3, "roundrectangle 10,3 20,42 5,5"),
            *shape("#4fc3f7", LIGHT, 3, "circle 15,48 15,58"))


# The languages the footer has flags for, by their picture stem.
FLAGS = ["albania", "basque", "catalan", "croatia", "czechrepublic", "netherlands", "uk", "france", "germany",
         "italy", "poland", "portugal", "russia", "slovenia", "spain", "ukraine"]


def flags():
    for stem in FLAGS:
        convert(out(os.path.join("flags", "flag_%s.png" % stem)), status.W, status.H, *status.FLAGS[stem],
                background="white")


if __name__ == "__main__":
    panels()
    header_icons()
    footer_icons()
    flags()
