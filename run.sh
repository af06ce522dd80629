#!/usr/bin/env bash
# Installs what is missing, builds, and runs the batch generator on examples/.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
# A compiler cache, where one is installed, makes a rebuild in a fresh checkout quick.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
cmake --preset default >/dev/null
# Only what the run uses: the host, its module, the PCB editor and the class library (the test
# programs are test.sh's).
cmake --build --preset default -j "$(nproc)" --target pcbhost patternsmith pcbeditor vcl

stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT
build/bin/pcbhost --headless BatchPCBLibCreate "FileName=examples/|OutputFolder=out/|OpenReport=False"
echo "Batch run on examples/ wrote:"
find "$PWD/out" -type f \( -name '*.PcbLib' -o -name 'IPC Patternsmith - Batch Report *' \) -newer "$stamp" | sort
