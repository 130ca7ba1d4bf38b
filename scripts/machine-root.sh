# shellcheck shell=bash
# The desktop machine's root as scripts/run.sh starts it, shared with the scenarios of scripts/screens.sh that run
# on it. Sourced by bash:
#
#   stage_machine_root BUILD ROOT   the launcher's environment file and the root staged past its first start with the
#                                   factory configuration group of the program's model (tool ZtStageMachineRoot of
#                                   BUILD, log in ROOT/simulators/stage-machine.log); what the root has is kept
#   start_audit_line ROOT           the audit line's two ends, a socat pseudo-terminal pair: the machine's end
#                                   ROOT/simulators/audit-machine, the terminal's ROOT/simulators/audit-terminal
#   stop_audit_line                 ends the pair that start_audit_line started
#
# ROOT/simulators/ holds the files of the desktop's simulators: the cup sensor's value, the audit line's ends.

# The launcher's environment file of a new root: the simulated board, payment line and cup sensor, and the audit
# line on the machine's end of the pseudo-terminal pair.
machine_root_environment() {
    local simulators="$1"
    cat <<EOF
DISABLE_WATCHDOG=1
CANBUS_SIMULATION=1
PAYMENT_SIMULATION=1
CUPSENSOR_SIMULATION=1
CUPSENSOR_SIMULATION_PATH=$simulators/cupsensor.txt
EVADTS_UART_INTERFACE_PATH=$simulators/audit-machine
FORCE_NATIVE=1
FIELD_TEST_LOG=1
EOF
}

stage_machine_root() {
    local build="$1" machine="$2"
    local simulators="$machine/simulators" environment="$machine/launcher/environment"
    local configurations="$machine/share/databases/configurations"
    mkdir -p "$machine/launcher" "$simulators"
    # A value above every threshold: no cup on the sensor.
    [ -e "$simulators/cupsensor.txt" ] || echo 200 >"$simulators/cupsensor.txt"
    if [ ! -e "$environment" ]; then
        machine_root_environment "$simulators" >"$environment"
    elif ! grep -q '^EVADTS_UART_INTERFACE_PATH=' "$environment"; then
        # A file written before the audit line had its pseudo-terminal; the user's other lines stay.
        echo "EVADTS_UART_INTERFACE_PATH=$simulators/audit-machine" >>"$environment"
    fi
    # A root staged by an earlier run holds the tests' fixture group "Cafe": it is put aside for the factory group.
    if grep -qs '^configurationGroup=Cafe\.' "$configurations/init.ini"; then
        local aside
        aside="$configurations.fixture-$(date +%Y%m%d%H%M%S)"
        echo "Putting the tests' configuration group aside in $aside."
        mv "$configurations" "$aside"
    fi
    if [ -e "$machine/share/databases/machine/factorySettings.ini" ] && [ -e "$configurations/init.ini" ]; then
        return 0
    fi
    echo "Staging $machine as a machine past its first start (log: $simulators/stage-machine.log)."
    "$build/tools/ZtStageMachineRoot" "$machine" >"$simulators/stage-machine.log" 2>&1 || {
        echo "Staging failed, see $simulators/stage-machine.log" >&2
        return 1
    }
}

audit_line_pid=""

start_audit_line() {
    local simulators="$1/simulators" _
    mkdir -p "$simulators"
    rm -f "$simulators/audit-machine" "$simulators/audit-terminal"
    # A session of its own: Ctrl-C reaches the program, and the line stays until the program has stopped.
    setsid socat pty,rawer,link="$simulators/audit-machine" pty,rawer,link="$simulators/audit-terminal" \
        >"$simulators/audit-line.log" 2>&1 &
    audit_line_pid=$!
    for _ in $(seq 100); do
        [ -e "$simulators/audit-machine" ] && [ -e "$simulators/audit-terminal" ] && return 0
        kill -0 "$audit_line_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "socat gave no audit line, see $simulators/audit-line.log" >&2
    stop_audit_line
    return 1
}

stop_audit_line() {
    [ -n "$audit_line_pid" ] || return 0
    kill -TERM "$audit_line_pid" 2>/dev/null || true
    wait "$audit_line_pid" 2>/dev/null || true
    audit_line_pid=""
}
