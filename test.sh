#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. SANITIZE=1 runs the sanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
preset=default
[ "${SANITIZE:-0}" = 1 ] && preset=sanitize
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" "$@"
