#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer and AddressSanitizer) into the
# folder beside the main build and runs each for a short bounded session on a
# seed corpus made here. Exits non-zero when a target finds a crash.
#   QUORVEL_BUILD_DIR     main build folder (default: <repo>/build); this one gets "-fuzz"
#   QUORVEL_FUZZ_SECONDS  seconds per target (default 20)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build="${QUORVEL_BUILD_DIR:-$here/build}-fuzz"
seconds=${QUORVEL_FUZZ_SECONDS:-20}

cmake -S "$here/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"

run="$build/run"
rm -rf "$run"
mkdir -p "$run"
/usr/bin/python3 "$here/tests/fuzz/make_seeds.py" "$run/seeds-dbf" "$run/seeds-set"

status=0
# target:corpus:seeds; the measurement window opens measurement files too.
for triple in "fuzz_dbf_reader:dbf:dbf" "fuzz_settings_reader:set:set" "fuzz_measurement_window:window:dbf"; do
  target=${triple%%:*}
  rest=${triple#*:}
  kind=${rest%%:*}
  seeds=${rest##*:}
  mkdir -p "$run/corpus-$kind"
  echo "== $target for ${seconds}s"
  if ! "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$run/$kind-" "$run/corpus-$kind" "$run/seeds-$seeds" > "$run/$target.log" 2>&1; then
    echo "$target found a fault; the input is in $run/$kind-*:"
    tail -n 40 "$run/$target.log"
    status=1
  else
    grep -E '^(stat::number_of_executed_units|Done)' "$run/$target.log" || true
  fi
done
exit $status
