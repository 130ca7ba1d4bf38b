#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the desktop with its simulators: the actuator
# board, the payment line and the cup sensor, and the audit line on a pseudo-terminal. Without a display it runs
# under Xvfb, whose screen is served by VNC on the loopback. Ctrl-C stops it in order.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
source "$root/scripts/machine-root.sh"

build="$root/build"
jobs="$(nproc)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZT_BUILD_TESTS=ON -DZT_BUILD_BENCH=ON
cmake --build "$build" -j "$jobs" --target ZtVeltaMiravel ZtFactoryGroups ZtStageMachineRoot

# The program's root: app/bin holds the program and its factory configuration groups, share/ its databases,
# configurations, fonts and logs, launcher/ the environment file a launcher would write, simulators/ the files of
# the desktop's simulators.
machine="$build/machine"
program="$machine/app/bin/ZtVeltaMiravel"
stage_machine_root "$build" "$machine"
echo "Logs: $machine/share/zt/logs/debug/ and $machine/share/zt/logs/events/"

vnc=""
info=""
cleanup() {
    if [ -n "$vnc" ]; then
        kill -TERM "$vnc" 2>/dev/null || true
        wait "$vnc" 2>/dev/null || true
    fi
    stop_audit_line
    [ -z "$info" ] || rm -f "$info"
}
trap cleanup EXIT

start_audit_line "$machine"
echo "Audit line: a terminal reads the machine's EVA-DTS report on $machine/simulators/audit-terminal" \
    "(DDCMP, 9600 baud; see README.md)."

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    # Ctrl-C reaches the program, which stops in order; the script then ends the audit line.
    trap ':' INT
    status=0
    "$program" "$@" || status=$?
    exit "$status"
fi

# No display: the program runs on a virtual one. Xvfb gets a session of its own so that Ctrl-C reaches the
# program alone; the program then stops in order and xvfb-run takes its server down after it.
echo "No display: starting the program under Xvfb."
# Xvfb has no accelerated OpenGL: Qt Quick draws in software.
export QT_QUICK_BACKEND="${QT_QUICK_BACKEND:-software}"
# The program's process id, the virtual display and its authority file, written once the server runs.
info="$(mktemp)"
setsid xvfb-run -a -s "-screen 0 1080x1920x24" \
    sh -c 'echo "$$ $DISPLAY $XAUTHORITY" >"$0.new" && mv "$0.new" "$0"; exec "$@"' "$info" "$program" "$@" &
runner=$!
stop() {
    local pid
    pid="$(cut -d' ' -f1 "$info" 2>/dev/null || true)"
    if [ -n "$pid" ]; then
        kill -TERM "$pid" 2>/dev/null || true
    else
        kill -TERM "$runner" 2>/dev/null || true
    fi
}
trap stop INT TERM

# The virtual screen served by x11vnc. No password, because it listens on the loopback interface only: whoever
# reaches 127.0.0.1 is on this machine already.
serve_screen() {
    local display="" authority="" _
    for _ in $(seq 300); do
        [ -s "$info" ] && break
        kill -0 "$runner" 2>/dev/null || return 0
        sleep 0.1
    done
    read -r _ display authority <"$info" || true
    [ -n "$display" ] || { echo "No virtual display to serve." >&2; return 0; }
    setsid x11vnc -display "$display" -auth "$authority" -localhost -rfbport 5900 -forever -shared -nopw -quiet \
        -o "$build/x11vnc.log" >"$build/x11vnc.out" 2>&1 &
    vnc=$!
    # x11vnc prints the port once it listens.
    for _ in $(seq 100); do
        grep -q '^PORT=' "$build/x11vnc.out" && break
        kill -0 "$vnc" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -q '^PORT=5900' "$build/x11vnc.out"; then
        echo "x11vnc could not serve the screen on 127.0.0.1:5900 (a port in use?), see $build/x11vnc.log." >&2
        return 0
    fi
    echo "Screen: VNC on 127.0.0.1:5900, no password (loopback only), e.g. 'vncviewer 127.0.0.1:5900';" \
        "from another machine through 'ssh -L 5900:127.0.0.1:5900 <this machine>'."
    echo "A picture: XAUTHORITY=$authority import -display $display -window root shot.png"
}
serve_screen

status=0
while kill -0 "$runner" 2>/dev/null; do
    wait "$runner" && status=0 || status=$?
done
exit "$status"
