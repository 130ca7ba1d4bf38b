#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the most complete program there is on the desktop.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build"
jobs="$(nproc)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZT_BUILD_TESTS=ON -DZT_BUILD_BENCH=ON
cmake --build "$build" -j "$jobs"

program="$build/bin/ZtVeltaMiravel"
if [ -x "$program" ]; then
    exec "$program" "$@"
fi

# The machine program does not exist yet: the base libraries are what runs, so run their suites as the demo.
echo "The machine program is not built yet; running the libraries' test suites instead."
cd "$build"
exec ctest --output-on-failure -j "$jobs"
