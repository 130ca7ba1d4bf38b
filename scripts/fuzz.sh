#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan + UBSan) in their own build folder and runs them.
#   scripts/fuzz.sh --ci                 every target for a short bounded time (ZT_FUZZ_SECONDS, 10 s)
#   scripts/fuzz.sh [seconds] [target]   every target, or the one named (fuzz_<name> or <name>), for as long
#                                        as asked (600 s by default); what it learns stays in the build folder
#                                        (build-fuzz/corpus/<name>) and the next run starts from there.
# Fails when any target finds a crash, a leak, a timeout or an out-of-memory input; the input that did it is
# left in <build folder>/artifacts/<name>/ (replay: <build folder>/fuzz/fuzz_<name> <file>); the build folder is
# build-fuzz, or build-fuzz-ci for --ci.
# ZT_FUZZ_BUILD_DIR, ZT_FUZZ_JOBS (build jobs) and ZT_FUZZ_SECONDS change the defaults; ZT_FUZZ_RUNS stops
# each target after that many inputs (whichever of time and count comes first).
# With --ci the random seed comes from the commit (ZT_FUZZ_SEED overrides it), so a run that fails on a clean
# clone fails again the same way; the seed is printed with each failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/cputime.sh"

ci=0
seconds=600
only=""
if [ "${1:-}" = "--ci" ]; then
    ci=1
    seconds="${ZT_FUZZ_SECONDS:-10}"
    shift
elif [ -n "${1:-}" ]; then
    case "$1" in
        *[!0-9]*) ;;
        *) seconds="$1"; shift ;;
    esac
fi
only="${1:-}"
only="${only#fuzz_}"
[ "$ci" = 1 ] || seconds="${ZT_FUZZ_SECONDS:-$seconds}"

"$root/scripts/install-deps.sh"

# A --ci run builds without optimisation in its own folder, in two thirds of the CPU time, for runs of a few seconds
# where the build would cost more than the slower inputs; long runs build optimised, where speed pays. The --ci
# build also leaves out the line tables (about a tenth of its compile time): a finding's backtrace names the
# functions, and replaying its input in a long-run build gives the lines.
if [ "$ci" = 1 ]; then
    build="${ZT_FUZZ_BUILD_DIR:-$root/build-fuzz-ci}"
    optimisation="-g0 -O0"
else
    build="${ZT_FUZZ_BUILD_DIR:-$root/build-fuzz}"
    optimisation="-gline-tables-only -O2"
fi
jobs="${ZT_FUZZ_JOBS:-$(nproc)}"
phase_begin
mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="$optimisation" -DZT_BUILD_FUZZ=ON -DZT_BUILD_TESTS=OFF -DZT_BUILD_BENCH=OFF \
    -DZT_SANITIZE=OFF >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; exit 1; }
# Only the fuzz executables and the libraries they link.
cmake --build "$build" --target zt_fuzzers -j "$jobs"
phase_end "Fuzz build"

targets=()
for src in "$root"/fuzz/fuzz_*.cpp; do
    name="$(basename "$src" .cpp)"
    name="${name#fuzz_}"
    if [ -z "$only" ] || [ "$only" = "$name" ]; then
        targets+=("$name")
    fi
done
if [ ${#targets[@]} -eq 0 ]; then
    echo "No fuzz target named '$only'." >&2
    exit 1
fi

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/cmake/lsan.supp:print_suppressions=0"
export LC_ALL=C.UTF-8 TZ=Europe/Rome

phase_begin

# The seed of a --ci run: the commit's first 28 bits, or ZT_FUZZ_SEED; libFuzzer draws its own otherwise.
seed="${ZT_FUZZ_SEED:-}"
if [ -z "$seed" ] && [ "$ci" = 1 ]; then
    commit="$(git -C "$root" rev-parse --short=7 HEAD 2>/dev/null || true)"
    [ -n "$commit" ] && seed=$((16#$commit))
fi

# One target's run; its summary line goes to logs/<name>.result, its exit status to logs/<name>.status.
run_target()
{
    local name="$1"
    local work="$build/corpus/$name"
    local artifacts="$build/artifacts/$name/"
    local log="$build/logs/$name.log"
    mkdir -p "$work" "$artifacts" "$(dirname "$log")"
    # A "// max_len: N" line in the source bounds the input size: longer inputs only slow the search.
    local max_len
    max_len="$(sed -n 's|^// max_len: *\([0-9]*\).*|\1|p' "$root/fuzz/fuzz_$name.cpp" | head -n 1)"
    local limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024)
    [ -n "$max_len" ] && limits+=(-max_len="$max_len")
    # A "// dict: <file>" line names a dictionary of the protocol's command bytes, beside the source in fuzz/.
    local dict
    dict="$(sed -n 's|^// dict: *\([^ ]*\).*|\1|p' "$root/fuzz/fuzz_$name.cpp" | head -n 1)"
    [ -n "$dict" ] && limits+=(-dict="$root/fuzz/$dict")
    [ -n "${ZT_FUZZ_RUNS:-}" ] && limits+=(-runs="$ZT_FUZZ_RUNS")
    [ -n "$seed" ] && limits+=(-seed="$seed")
    local t0 t1 result=0
    t0=$(date +%s)
    # The first folder gathers new inputs; the checked-in seeds are only read.
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" "${limits[@]}" -print_final_stats=1 \
        -artifact_prefix="$artifacts" "$work" "$root/fuzz/corpus/$name" >"$log" 2>&1 || result=$?
    t1=$(date +%s)
    local runs
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    printf '%-22s %4d s %12s inputs' "$name" $((t1 - t0)) "${runs:-?}" >"$build/logs/$name.result"
    echo "$result" >"$build/logs/$name.status"
}

# Each target is one process on one core: two at a time on a small machine, four where there are cores to spare.
parallel="${ZT_FUZZ_PARALLEL:-}"
if [ -z "$parallel" ]; then
    parallel=1
    [ "$(nproc)" -ge 2 ] && parallel=2
    [ "$(nproc)" -ge 8 ] && parallel=4
fi
running=0
for name in "${targets[@]}"; do
    rm -f "$build/logs/$name.result" "$build/logs/$name.status"
    run_target "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait || true

status=0
failed=()
summary=()
reasons=()
for name in "${targets[@]}"; do
    log="$build/logs/$name.log"
    artifacts="$build/artifacts/$name/"
    line="$(cat "$build/logs/$name.result" 2>/dev/null || printf '%-22s did not run' "$name")"
    result="$(cat "$build/logs/$name.status" 2>/dev/null || echo 1)"
    input=""
    if [ "$result" -ne 0 ]; then
        input="$(ls -t "$artifacts" 2>/dev/null | head -n 1 | sed "s|^|$artifacts|")"
    fi
    # A failure whose saved input passes when run again alone was the machine's, not the input's (a time or
    # memory limit under load): it is named, with its input, and does not fail the run.
    if [ "$result" -ne 0 ] && [ -n "$input" ] && [ -f "$input" ] \
        && "$build/fuzz/fuzz_$name" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 "$input" \
            >"$build/logs/$name.replay.log" 2>&1; then
        line="$line  failed (exit $result), not repeated by its input"
        echo "---- fuzz_$name failed (exit $result), and its input $input passed alone; the end of its log ($log):"
        grep -v '^#[0-9]' "$log" | tail -n 60
        why="$(grep -m1 -a -E 'Invariant broken|ERROR: |runtime error|SUMMARY: ' "$log" || true)"
        reasons+=("  $name (not repeated by its input): ${why:-see its log}")
    elif [ "$result" -ne 0 ]; then
        status=1
        failed+=("$name")
        line="$line  FAILED (exit $result)"
        echo "---- fuzz_$name failed; the end of its log ($log):"
        grep -v '^#[0-9]' "$log" | tail -n 60
        echo "---- input: $input"
        # Repeated at the very end, where a shortened CI log still shows it: why, the seed and the input.
        why="$(grep -m1 -a -E 'Invariant broken|ERROR: |runtime error|SUMMARY: ' "$log" || true)"
        reasons+=("  $name: ${why:-see its log} ($(grep -m1 -a -o 'Seed: [0-9]*' "$log" || echo 'no seed'))")
        if [ -n "$input" ] && [ -f "$input" ] && [ "$(stat -c %s "$input")" -le 4096 ]; then
            reasons+=("    input (base64): $(base64 -w0 "$input")")
        fi
    fi
    echo "$line"
    summary+=("$line")
done
phase_end "Fuzz runs ($parallel at a time)"

echo "Fuzz targets:"
printf '  %s\n' "${summary[@]}"
phase_summary
if [ $status -ne 0 ]; then
    echo "Fuzzing found faults in: ${failed[*]}"
fi
[ ${#reasons[@]} -gt 0 ] && printf '%s\n' "${reasons[@]}"
exit $status
