#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (GUI tests offscreen).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_BUILD_DIR:-$here/build}
"$here/scripts/install-deps.sh" --test
"$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
status=0
if [ -x "$here/tests/fuzz/run-fuzz.sh" ]; then
  "$here/tests/fuzz/run-fuzz.sh" || status=1
fi
cd "$build"
ctest --output-on-failure -j"$(nproc)" || status=1
exit $status
