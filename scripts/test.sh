#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="${ZT_TEST_BUILD_DIR:-$root/build-test}"
jobs="$(nproc)"
start=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_BUILD_TESTS=ON \
    -DZT_BUILD_BENCH=ON -DCMAKE_CXX_FLAGS_DEBUG="-g -O0"
cmake --build "$build" -j "$jobs"
built=$(date +%s)

status=0
(cd "$build" && ctest --output-on-failure --timeout 600 -j "$jobs") || status=$?
tested=$(date +%s)

if [ -x "$root/scripts/fuzz.sh" ] && [ "${ZT_SKIP_FUZZ:-0}" != "1" ]; then
    "$root/scripts/fuzz.sh" --ci || status=$?
fi
finished=$(date +%s)

echo "Build took $((built - start)) s, tests took $((tested - built)) s, fuzzing took $((finished - tested)) s."
exit $status
