#!/usr/bin/env bash
# Installs what is missing, builds and starts Quorvel.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
exec "${QUORVEL_BUILD_DIR:-$here/build}/bin/Quorvel" "$@"
