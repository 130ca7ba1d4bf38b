#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the desktop with its simulators: the actuator
# board, the payment line and the cup sensor. Without a display it runs under Xvfb. Ctrl-C stops it in order.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build"
jobs="$(nproc)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZT_BUILD_TESTS=ON -DZT_BUILD_BENCH=ON
cmake --build "$build" -j "$jobs" --target ZtVeltaMiravel ZtStageMachineRoot

# The program's root: app/bin holds the program, share/ its databases, configurations, fonts and logs,
# launcher/ the environment file a launcher would write.
machine="$build/machine"
program="$machine/app/bin/ZtVeltaMiravel"
environment="$machine/launcher/environment"
cupsensor="$build/cupsensor_simulation.txt"
mkdir -p "$machine/launcher"
# A value above every threshold: no cup on the sensor.
[ -e "$cupsensor" ] || echo 200 >"$cupsensor"
if [ ! -e "$environment" ]; then
    cat >"$environment" <<EOF
DISABLE_WATCHDOG=1
CANBUS_SIMULATION=1
PAYMENT_SIMULATION=1
CUPSENSOR_SIMULATION=1
CUPSENSOR_SIMULATION_PATH=$cupsensor
FORCE_NATIVE=1
FIELD_TEST_LOG=1
EOF
fi
# A machine past its first start (factory settings, machine database) with the test fixture's configuration
# group, so that the simulated board completes its start-up; what the root has already is kept.
if [ ! -e "$machine/share/databases/machine/factorySettings.ini" ] \
    || [ ! -e "$machine/share/databases/configurations/init.ini" ]; then
    echo "Staging $machine as a machine past its first start (log: $build/stage-machine.log)."
    "$build/tools/ZtStageMachineRoot" "$machine" >"$build/stage-machine.log" 2>&1
fi
echo "Logs: $machine/share/zt/logs/debug/ and $machine/share/zt/logs/events/"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program" "$@"
fi

# No display: the program runs on a virtual one. Xvfb gets a session of its own so that Ctrl-C reaches the
# program alone; the program then stops in order and xvfb-run takes its server down after it.
echo "No display: starting the program under Xvfb."
# Xvfb has no accelerated OpenGL: Qt Quick draws in software.
export QT_QUICK_BACKEND="${QT_QUICK_BACKEND:-software}"
pidfile="$(mktemp)"
setsid xvfb-run -a -s "-screen 0 1080x1920x24" \
    sh -c 'echo $$ >"$0"; exec "$@"' "$pidfile" "$program" "$@" &
runner=$!
stop() {
    local pid
    pid="$(cat "$pidfile" 2>/dev/null || true)"
    if [ -n "$pid" ]; then
        kill -TERM "$pid" 2>/dev/null || true
    else
        kill -TERM "$runner" 2>/dev/null || true
    fi
}
trap stop INT TERM
status=0
while kill -0 "$runner" 2>/dev/null; do
    wait "$runner" && status=0 || status=$?
done
rm -f "$pidfile"
exit "$status"
