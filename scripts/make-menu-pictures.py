#!/usr/bin/env python3
"""Draws the technician menu's pictures that the code and its pages address, with ImageMagick.

The pictures are committed; run this again only to change them:
    scripts/make-menu-pictures.py
They go into the plug-in's collection (src/ServiceMenu/qml/Zt/ServiceMenu, addressed as qrc:/Zt/ServiceMenu/...)
and, for the addresses the pages use at the resource root (qrc:/exit_icon.png, ...), into src/ServiceMenu/rootimages.
"""

import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MENU = os.path.join(ROOT, "src/ServiceMenu/qml/Zt/ServiceMenu")
TOP = os.path.join(ROOT, "src/ServiceMenu/rootimages")

WHITE = "white"
OK = "#43a047"
KO = "#e53935"
WARN = "#fb8c00"
BLUE = "#1e88e5"
DARK = "#37474f"
LIGHT = "#eceff1"


def convert(path, width, height, *draw, background="none"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    args = ["convert", "-size", "%dx%d" % (width, height), "xc:" + background]
    args += list(draw)
    # Files without time stamps, so that a new run gives the same bytes.
    args += ["-strip", "-define", "png:exclude-chunks=date,time", path]
    subprocess.run(args, check=True)


def shape(fill, stroke, width, primitive):
    return ["-fill", fill, "-stroke", stroke, "-strokewidth", str(width), "-draw", primitive]


def line(colour, width, primitive):
    return shape("none", colour, width, primitive)


def gear(colour):
    draw = shape(colour, "none", 0, "circle 32,32 32,12")
    for x0, y0, x1, y1 in ((28, 4, 36, 60), (4, 28, 60, 36)):
        draw += shape(colour, "none", 0, "rectangle %d,%d %d,%d" % (x0, y0, x1, y1))
    draw += shape(colour, "none", 0, "polygon 12,8 56,52 52,56 8,12")
    draw += shape(colour, "none", 0, "polygon 52,8 56,12 12,56 8,52")
    draw += shape("#263238", "none", 0, "circle 32,32 32,24")
    return draw


# The white icons of the menu's entries: 64 x 64, white strokes on a clear ground.
WHITE_ICONS = {
    "icon_automatic_cleaning": line(WHITE, 4, "arc 10,10 54,54 30,330")
    + shape(WHITE, "none", 0, "polygon 50,8 58,22 44,22") + shape(WHITE, "none", 0, "polygon 32,20 24,36 40,36")
    + shape(WHITE, "none", 0, "circle 32,38 32,44"),
    "icon_canisterLevel": line(WHITE, 4, "roundrectangle 14,6 50,58 4,4") + shape(WHITE, "none", 0, "rectangle 18,34 46,54"),
    "icon_cleaning": shape(WHITE, "none", 0, "polygon 32,4 16,34 48,34") + shape(WHITE, "none", 0, "circle 32,40 32,56"),
    "icon_clock": line(WHITE, 4, "circle 32,32 32,6") + line(WHITE, 4, "polyline 32,14 32,32 46,40"),
    "icon_cup": line(WHITE, 4, "polygon 12,14 52,14 46,58 18,58") + line(WHITE, 4, "arc 44,22 60,42 270,90"),
    "icon_eco": shape(WHITE, "none", 0, "ellipse 34,28 18,22 0,360") + line("#263238", 3, "line 22,46 44,14")
    + line(WHITE, 4, "line 22,46 14,60"),
    "icon_fan": shape(WHITE, "none", 0, "ellipse 32,16 8,14 0,360") + shape(WHITE, "none", 0, "ellipse 18,42 14,8 0,360")
    + shape(WHITE, "none", 0, "ellipse 46,42 14,8 0,360") + shape("#263238", "none", 0, "circle 32,32 32,27"),
    "icon_generalSettings": gear(WHITE),
    "icon_gui": line(WHITE, 4, "roundrectangle 6,10 58,46 4,4") + shape(WHITE, "none", 0, "rectangle 12,16 30,40")
    + line(WHITE, 4, "line 36,20 52,20") + line(WHITE, 4, "line 36,30 52,30") + line(WHITE, 4, "line 22,56 42,56"),
    "icon_key2": line(WHITE, 5, "circle 20,32 20,20") + line(WHITE, 5, "line 32,32 60,32")
    + line(WHITE, 5, "line 50,32 50,44") + line(WHITE, 5, "line 58,32 58,42"),
    "icon_left": shape(WHITE, "none", 0, "polygon 40,8 16,32 40,56 46,50 28,32 46,14"),
    "icon_mixerUnpack": line(WHITE, 4, "roundrectangle 10,18 54,56 6,6") + line(WHITE, 4, "polyline 20,12 32,4 44,12")
    + line(WHITE, 4, "line 32,4 32,30"),
    "icon_monitor": line(WHITE, 4, "roundrectangle 6,8 58,44 4,4") + line(WHITE, 4, "line 32,44 32,54")
    + line(WHITE, 4, "line 20,56 44,56"),
    "icon_option": shape(WHITE, "none", 0, "circle 32,14 32,20") + shape(WHITE, "none", 0, "circle 32,32 32,38")
    + shape(WHITE, "none", 0, "circle 32,50 32,56"),
    "icon_play": shape(WHITE, "none", 0, "polygon 20,10 52,32 20,54"),
    "icon_pulse": line(WHITE, 4, "polyline 4,34 18,34 24,14 32,52 40,24 46,34 60,34"),
    "icon_settings": gear(WHITE),
    "icon_snowflake": line(WHITE, 4, "line 32,4 32,60") + line(WHITE, 4, "line 8,18 56,46") + line(WHITE, 4, "line 8,46 56,18")
    + line(WHITE, 3, "polyline 24,8 32,16 40,8") + line(WHITE, 3, "polyline 24,56 32,48 40,56"),
    "icon_solidWaste2": line(WHITE, 4, "polygon 14,16 50,16 46,58 18,58") + shape(WHITE, "none", 0, "rectangle 8,8 56,12")
    + shape(WHITE, "none", 0, "rectangle 26,2 38,8"),
    "icon_tag": line(WHITE, 4, "polygon 6,28 28,6 58,6 58,36 36,58") + shape(WHITE, "none", 0, "circle 46,18 46,23"),
    "icon_tea": line(WHITE, 4, "polygon 10,20 46,20 42,56 14,56") + line(WHITE, 3, "line 28,20 28,4")
    + shape(WHITE, "none", 0, "rectangle 22,28 34,40") + line(WHITE, 4, "arc 40,26 58,44 270,90"),
    "icon_out": line(WHITE, 4, "polyline 30,10 8,10 8,54 30,54") + line(WHITE, 4, "line 22,32 56,32")
    + shape(WHITE, "none", 0, "polygon 46,20 60,32 46,44"),
    "icon_valve": line(WHITE, 4, "line 4,40 60,40") + shape(WHITE, "none", 0, "polygon 18,28 32,40 18,52")
    + shape(WHITE, "none", 0, "polygon 46,28 32,40 46,52") + line(WHITE, 4, "line 32,40 32,14") + line(WHITE, 4, "line 20,12 44,12"),
    "iconQ6100small": line(WHITE, 4, "roundrectangle 12,4 52,60 4,4") + shape(WHITE, "none", 0, "rectangle 18,10 46,30")
    + line(WHITE, 3, "rectangle 24,38 40,52"),
}


def menu_pictures():
    images = os.path.join(MENU, "images")
    for name, draw in WHITE_ICONS.items():
        convert(os.path.join(images, "white", name + ".png"), 64, 64, *draw)
    # The input states the core names: lit and unlit LEDs, the door open and closed.
    for name, colour in (("LedGreen", OK), ("LedRed", KO)):
        convert(os.path.join(images, name + ".png"), 32, 32, *shape(colour, DARK, 2, "circle 16,16 16,3"),
                *shape("#ffffff80", "none", 0, "circle 12,11 12,8"))
    convert(os.path.join(images, "door_Closed.png"), 48, 48, *shape(LIGHT, DARK, 2, "rectangle 10,4 38,44"),
            *shape(DARK, "none", 0, "circle 32,24 32,27"))
    convert(os.path.join(images, "door_Opened.png"), 48, 48, *line(DARK, 2, "rectangle 10,4 38,44"),
            *shape(LIGHT, DARK, 2, "polygon 10,4 24,10 24,48 10,44"))
    # A product without a picture: an empty cup outline; a media without a frame: a crossed picture.
    convert(os.path.join(images, "EmptyRecipe.png"), 128, 128, *line("#90a4ae", 6, "polygon 24,24 104,24 92,116 36,116"),
            *line("#90a4ae", 6, "arc 88,40 120,80 270,90"))
    convert(os.path.join(images, "icon_image_not_found.png"), 128, 96, *shape(LIGHT, "#90a4ae", 4, "rectangle 4,4 124,92"),
            *shape("#90a4ae", "none", 0, "polygon 14,84 50,40 74,68 90,52 114,84"), *line(KO, 6, "line 20,16 108,80"),
            *line(KO, 6, "line 108,16 20,80"))
    # The mark beside a title that leads to more: a white "i" on a blue disc.
    convert(os.path.join(images, "icon_info.png"), 48, 48, *shape(BLUE, "none", 0, "circle 24,24 24,2"),
            *shape(WHITE, "none", 0, "rectangle 21,20 27,38"), *shape(WHITE, "none", 0, "circle 24,12 24,15"))
    # The cleaning buttons' modules: espresso brewers (the tablet on the first), tea brewer, mixers, hot and
    # cold water.
    brewer = shape(LIGHT, DARK, 3, "roundrectangle 14,6 50,46 4,4") + line(DARK, 4, "line 24,46 24,56") \
        + line(DARK, 4, "line 40,46 40,56")
    convert(os.path.join(images, "iconQ6100.png"), 64, 64, *brewer, *shape(DARK, "none", 0, "rectangle 22,16 42,24"))
    convert(os.path.join(images, "iconQ5100.png"), 64, 64, *brewer, *shape(BLUE, "none", 0, "rectangle 22,16 42,24"))
    convert(os.path.join(images, "iconQ6100tablet.png"), 64, 64, *brewer,
            *shape(WHITE, DARK, 2, "circle 32,26 32,16"))
    convert(os.path.join(images, "TeaBrewer.png"), 64, 64, *shape(LIGHT, DARK, 3, "polygon 14,20 50,20 44,56 20,56"),
            *line("#6d4c41", 3, "line 32,6 32,20"), *shape("#6d4c41", "none", 0, "rectangle 28,28 36,38"))
    convert(os.path.join(images, "mixers.png"), 64, 64, *line(DARK, 4, "polygon 6,8 30,8 24,36 12,36"),
            *line(DARK, 4, "polygon 34,8 58,8 52,36 40,36"), *line(DARK, 4, "line 18,36 18,56"),
            *line(DARK, 4, "line 46,36 46,56"))
    convert(os.path.join(images, "hotWaterIcon.png"), 64, 64, *shape(KO, "none", 0, "polygon 32,6 14,38 50,38"),
            *shape(KO, "none", 0, "circle 32,40 32,58"))
    convert(os.path.join(images, "coldWaterIcon.png"), 64, 64, *shape(BLUE, "none", 0, "polygon 32,6 14,38 50,38"),
            *shape(BLUE, "none", 0, "circle 32,40 32,58"))
    # Pictures of the collection's root folder.
    convert(os.path.join(MENU, "edit_icon.png"), 48, 48, *shape(BLUE, "none", 0, "polygon 10,32 32,10 38,16 16,38"),
            *shape(BLUE, "none", 0, "polygon 8,40 10,32 16,38"))
    convert(os.path.join(MENU, "iconMixer.png"), 64, 64, *line(DARK, 4, "polygon 12,8 52,8 40,40 24,40"),
            *line(DARK, 4, "line 32,40 32,58"), *line(DARK, 3, "arc 22,14 42,34 0,180"))


def root_pictures():
    convert(os.path.join(TOP, "cancel_icon.png"), 48, 48, *line(KO, 6, "line 10,10 38,38"), *line(KO, 6, "line 38,10 10,38"))
    convert(os.path.join(TOP, "exit_icon.png"), 64, 64, *line(WHITE, 4, "polyline 36,8 8,8 8,56 36,56"),
            *line(WHITE, 5, "line 22,32 56,32"), *shape(WHITE, "none", 0, "polygon 44,20 60,32 44,44"))
    dial = []
    for row in range(4):
        for column in range(3):
            x, y = 14 + column * 18, 8 + row * 15
            dial += shape(WHITE, "none", 0, "circle %d,%d %d,%d" % (x, y, x, y + 5))
    convert(os.path.join(TOP, "icon_dial.png"), 64, 64, *dial)
    star = "polygon 32,4 39,24 60,24 43,37 49,58 32,45 15,58 21,37 4,24 25,24"
    convert(os.path.join(TOP, "icon_favoritesON.png"), 64, 64, *shape("#fdd835", WHITE, 2, star))
    convert(os.path.join(TOP, "icon_favoriteslist_2.png"), 64, 64, *line(WHITE, 3, star.replace("polygon", "polygon")),
            *line(WHITE, 4, "line 44,50 62,50"), *line(WHITE, 4, "line 44,58 62,58"))
    for name, level in (("instantCanister", 0), ("instantCanisterFull", 1)):
        draw = line(DARK, 4, "roundrectangle 10,14 54,60 6,6") + shape(DARK, "none", 0, "rectangle 6,4 58,12")
        if level:
            draw += shape("#8d6e63", "none", 0, "rectangle 14,24 50,56")
        convert(os.path.join(TOP, name + ".png"), 64, 64, *draw)
    convert(os.path.join(TOP, "menuTransparency.png"), 16, 16, background="#00000080")
    convert(os.path.join(TOP, "popup_BloackingFailure.png"), 96, 96, *shape(WARN, "none", 0, "polygon 48,6 92,88 4,88"),
            *shape(WHITE, "none", 0, "rectangle 44,32 52,64"), *shape(WHITE, "none", 0, "rectangle 44,72 52,80"))


if __name__ == "__main__":
    menu_pictures()
    root_pictures()
