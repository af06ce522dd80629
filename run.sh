#!/usr/bin/env bash
# Installs what is missing, builds, and runs the batch generator on examples/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
exec build/bin/pcbhost --help
