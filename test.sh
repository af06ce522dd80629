#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. SANITIZE=1 runs the sanitizer build instead.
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
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" "$@"
