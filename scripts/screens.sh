#!/usr/bin/env bash
# Takes pictures of the program's screens: each scenario runs the built program in an application root of its
# own under Xvfb (1080x1920x24) with the scenario's environment file, drives it with xdotool, saves PNGs with
# ImageMagick's import and checks the expected words with tesseract.
#
#   scripts/screens.sh [--build DIR] [--timeout SECONDS] [scenario...]
#
# Scenarios: startup firstuse recovery heating outofservice energysaving (all when none is given). The
# pictures go to DIR/screens/<scenario>.png (DIR defaults to build/); the exit code is 0 when every scenario
# showed its words. The program (target ZtVeltaMiravel) and the root stagers (targets zt_screen_root and
# ZtStageMachineRoot) must be built in DIR.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
self="$root/scripts/screens.sh"
build="$root/build"
timeout=120
all=(startup firstuse recovery heating outofservice energysaving)
pid=""

# The words a scenario's picture must hold (case-insensitive), and the words of the screen it waits for
# before it drives it.
expected() {
    case "$1" in
    startup) echo "Software version|Supply Voltage|Machine SN" ;;
    firstuse) echo "first time|serial number|Serial number should be 8 digits" ;;
    recovery) echo "Configuration group|Factory Settings|Please select a Configuration Group" ;;
    heating) echo "Please wait|heating up" ;;
    outofservice) echo "out of service|Enter Technical UI" ;;
    energysaving) echo "Energy Saving|Energy saving period" ;;
    *) return 1 ;;
    esac
}

ready() {
    case "$1" in
    firstuse) echo "first time" ;;
    recovery) echo "Factory Settings" ;;
    *) expected "$1" ;;
    esac
}

# The launcher's environment file of a scenario.
environment() {
    echo "DISABLE_WATCHDOG=1"
    echo "PAYMENT_SIMULATION=1"
    echo "FORCE_NATIVE=1"
    case "$1" in
    # Without the simulated board (the desktop simulates it unless told not to) the start-up waits for the
    # board's first message.
    startup) echo "CANBUS_SIMULATION=0" ;;
    *) echo "CANBUS_SIMULATION=1" ;;
    esac
}

# Inside Xvfb: words found in a picture, one text per line.
ocr() { tesseract "$1" - 2>/dev/null | tr -s ' \n' ' '; }

has_words() {
    local text="$1" words="$2" word
    IFS='|' read -ra list <<<"$words"
    for word in "${list[@]}"; do
        grep -qiF -- "$word" <<<"$text" || return 1
    done
}

# Centre of the first occurrence of a word in a picture, as "x y"; nothing when tesseract did not find it. Light
# text on a coloured button reads better in a black-and-white copy.
word_centre() {
    local picture="$1" word="$2" contrast="${1%.png}-contrast.png" point
    find_word() {
        tesseract "$1" - tsv 2>/dev/null | awk -F'\t' -v word="$word" \
            'NR > 1 && tolower($12) == tolower(word) { print int($7 + $9 / 2), int($8 + $10 / 2); exit }'
    }
    point="$(find_word "$picture")"
    if [ -z "$point" ]; then
        convert "$picture" -colorspace Gray -threshold 60% "$contrast"
        point="$(find_word "$contrast")"
    fi
    echo "$point"
}

# Centre of the area of one colour (a button of the shared controls) below a height (0 by default), as "x y";
# nothing when it is not there.
colour_centre() {
    local top="${3:-0}"
    convert "$1" -crop "x$((1920 - top))+0+$top" +repage -fill black +opaque "$2" -fill white -opaque "$2" -trim \
        -format '%w %h %X %Y' info: 2>/dev/null |
        awk -v top="$top" '$1 > 1 && $2 > 1 { print int($3 + $1 / 2), int($4 + $2 / 2 + top) }'
}

# Inside Xvfb: starts the program, waits for its screen, drives it and keeps the last picture.
inside() {
    local scenario="$1" dir="$2" picture="$3"
    local program="$dir/app/bin/ZtVeltaMiravel" shot="$dir/shot.png" text="" point="" deadline
    export QT_QUICK_BACKEND=software
    "$program" >"$dir/program.log" 2>&1 &
    pid=$!
    trap 'kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
    deadline=$((SECONDS + timeout))
    while :; do
        sleep 2
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "$scenario: the program ended early, see $dir/program.log" >&2
            return 1
        fi
        import -window root "$shot" 2>/dev/null || continue
        text="$(ocr "$shot")"
        has_words "$text" "$(ready "$scenario")" && break
        if [ "$SECONDS" -ge "$deadline" ]; then
            cp "$shot" "$picture"
            echo "$scenario: screen not shown in ${timeout}s; read: $text" >&2
            return 1
        fi
    done
    # Driving: "Next" without a serial number or without a chosen file answers with a toast.
    case "$scenario" in
    firstuse | recovery)
        point="$(word_centre "$shot" Next)"
        # The page's button in the shared buttons' colour, below the recovery screen's tabs.
        [ -n "$point" ] || point="$(colour_centre "$shot" '#3a6ea5' 960)"
        if [ -n "$point" ]; then
            echo "$scenario: tapping Next at $point"
            # shellcheck disable=SC2086
            xdotool mousemove $point
            sleep 0.3
            xdotool mousedown 1
            sleep 0.2
            xdotool mouseup 1
            sleep 1
        fi
        ;;
    *) xdotool mousemove 540 960 ;;
    esac
    import -window root "$picture"
    text="$(ocr "$picture")"
    if ! has_words "$text" "$(expected "$scenario")"; then
        echo "$scenario: expected words missing; read: $text" >&2
        return 1
    fi
    echo "$scenario: $picture"
}

# A fresh application root: the program copied (it finds its root from its own folder), the build's plugins,
# GUI packages and fonts linked, the environment file and the staged configurations.
stage() {
    local scenario="$1" dir="$2" machine="$build/machine"
    rm -rf "$dir"
    mkdir -p "$dir/app/bin" "$dir/share" "$dir/launcher"
    cp "$machine/app/bin/ZtVeltaMiravel" "$dir/app/bin/"
    ln -s "$machine/app/bin/plugins" "$dir/app/bin/plugins"
    ln -s "$machine/app/bin/guipackages" "$dir/app/bin/guipackages"
    ln -s "$machine/share/fonts" "$dir/share/fonts"
    environment "$scenario" >"$dir/launcher/environment"
    case "$scenario" in
    # A machine at its first start, and one whose last configuration group cannot be opened.
    firstuse | recovery) "$build/tests/zt_screen_root" "$dir" "$scenario" ;;
    # A machine past its first start with the tests' configuration group.
    *) "$build/tools/ZtStageMachineRoot" "$dir" ;;
    esac >"$dir/stage.log" 2>&1
}

run() {
    local scenario="$1" dir="$build/screens/$1"
    local picture="$build/screens/$1.png"
    stage "$scenario" "$dir"
    xvfb-run -a -s "-screen 0 1080x1920x24" "$self" --inside "$scenario" "$dir" "$picture" "$timeout"
}

if [ "${1:-}" = "--inside" ]; then
    timeout="$5"
    inside "$2" "$3" "$4"
    exit
fi

scenarios=()
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build="$(cd "$2" && pwd)"; shift 2 ;;
    --timeout) timeout="$2"; shift 2 ;;
    *) expected "$1" >/dev/null || { echo "unknown scenario: $1" >&2; exit 2; }; scenarios+=("$1"); shift ;;
    esac
done
[ ${#scenarios[@]} -gt 0 ] || scenarios=("${all[@]}")
for tool in xvfb-run xdotool import tesseract; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh)" >&2; exit 2; }
done
mkdir -p "$build/screens"
status=0
for scenario in "${scenarios[@]}"; do
    run "$scenario" || status=1
done
exit "$status"
