#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="${ZT_TEST_BUILD_DIR:-$root/build-test}"
jobs="$(nproc)"
mkdir -p "$build"
# A full sanitizer build with its tests needs about 8 GB.
free_kb=$(df -Pk "$build" | awk 'NR == 2 { print $4 }')
echo "Free disk space at $build: $((free_kb / 1024 / 1024)) GB"
if [ "$free_kb" -lt $((10 * 1024 * 1024)) ]; then
    echo "Warning: less than 10 GB free; the build may fail with 'No space left on device'."
fi
start=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_BUILD_TESTS=ON \
    -DZT_BUILD_BENCH=ON -DCMAKE_CXX_FLAGS_DEBUG="-g -O0"
cmake --build "$build" -j "$jobs"
built=$(date +%s)

status=0
python3 "$root/scripts/check-board-branches.py" "$build" || status=$?
(cd "$build" && ctest --output-on-failure --timeout 600 -j "$jobs") || status=$?
tested=$(date +%s)

if [ -x "$root/scripts/fuzz.sh" ] && [ "${ZT_SKIP_FUZZ:-0}" != "1" ]; then
    "$root/scripts/fuzz.sh" --ci || status=$?
fi
finished=$(date +%s)

echo "Build took $((built - start)) s, tests took $((tested - built)) s, fuzzing took $((finished - tested)) s."
exit $status
