#!/usr/bin/env bash
# Installs what is missing, builds, and runs the batch generator on examples/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT
build/bin/pcbhost --headless BatchPCBLibCreate "FileName=examples/|OutputFolder=out/|OpenReport=False"
echo "Batch run on examples/ wrote:"
find "$PWD/out" -type f \( -name '*.PcbLib' -o -name 'IPC Patternsmith - Batch Report *' \) -newer "$stamp" | sort
