#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. SANITIZE=1 runs the sanitizer build instead.
# PS_CI=1 (CI's run) builds for the test run alone (CMake option PS_CI).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
# A compiler cache, where one is installed, makes a rebuild in a fresh checkout quick.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
preset=default
[ "${SANITIZE:-0}" = 1 ] && preset=sanitize
ci=()
[ "${PS_CI:-0}" = 1 ] && ci=(-DPS_CI=ON)
cmake --preset "$preset" "${ci[@]}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
# As many tests at once as this process may use cores.
ctest --preset "$preset" -j "$(nproc)" "$@"
