# Sourced by the scripts that build and test: wall time and CPU-seconds of each phase.
#   phase_begin; ...; phase_end "Name"    records "Name took W s wall, C CPU-seconds"
#   phase_summary                        prints every phase and the whole run
# CPU-seconds are the user and system time of this shell's finished children (/proc's cutime and cstime), so a
# phase counts everything it started and waited for.

_zt_phases=()
_zt_run_wall0=$(date +%s)
_zt_run_cpu0=""

zt_children_cpu()
{
    # Fields after the command name: cutime and cstime are the 14th and 15th.
    awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); split($0, f, " "); printf "%.1f\n", (f[14] + f[15]) / hz }' \
        "/proc/$$/stat"
}

phase_begin()
{
    _zt_wall0=$(date +%s)
    _zt_cpu0=$(zt_children_cpu)
    [ -n "$_zt_run_cpu0" ] || _zt_run_cpu0=$_zt_cpu0
}

phase_end()
{
    local wall=$(( $(date +%s) - _zt_wall0 ))
    local cpu
    cpu=$(awk -v a="$_zt_cpu0" -v b="$(zt_children_cpu)" 'BEGIN { printf "%.0f", b - a }')
    local line
    line=$(printf '%-26s %6d s wall %8d CPU-seconds' "$1" "$wall" "$cpu")
    echo "$line"
    _zt_phases+=("$line")
}

phase_summary()
{
    local wall=$(( $(date +%s) - _zt_run_wall0 ))
    local cpu
    cpu=$(awk -v a="${_zt_run_cpu0:-0}" -v b="$(zt_children_cpu)" 'BEGIN { printf "%.0f", b - a }')
    echo "Phases (wall time, CPU-seconds = user + system):"
    printf '  %s\n' "${_zt_phases[@]}"
    printf '  %-26s %6d s wall %8d CPU-seconds\n' "Whole run" "$wall" "$cpu"
}
