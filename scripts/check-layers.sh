#!/usr/bin/env bash
# Checks the layering that ARCHITECTURE.md describes:
#  1. the link lines of the programs and tests built on the core layers carry no
#     Qt Widgets, Qt Gui, Qt PrintSupport, QCustomPlot, libjpeg or libUEMF;
#  2. no source file includes a header of a layer above its own.
# Usage: check-layers.sh BUILD_DIR [SOURCE_DIR]
set -euo pipefail
build=${1:?build folder}
source=${2:-$(cd "$(dirname "$0")/.." && pwd)}
status=0

# --- 1. link lines -----------------------------------------------------------
forbidden='Qt6Widgets|Qt6Gui|Qt6PrintSupport|qcustomplot|jpeg|uemf'
link_line() {
    local target=$1 file
    file=$(find "$build" -path "*/CMakeFiles/$target.dir/link.txt" -print -quit)
    if [ -n "$file" ]; then
        cat "$file"
    elif [ -f "$build/build.ninja" ]; then
        # Ninja: the link edge of the target and the variables below it.
        awk -v t="$target" '$1 == "build" && $2 ~ ("(^|/)" t ":$") {p = 1; print; next}
                            p && /^  / {print; next} {p = 0}' "$build/build.ninja"
    fi
}
for target in QuorvelSimLogger test_link test_link_codec test_platform test_platform_serial; do
    line=$(link_line "$target")
    if [ -z "$line" ]; then
        echo "check-layers: no link line found for $target" >&2
        status=1
    elif grep -qiE "$forbidden" <<<"$line"; then
        echo "check-layers: $target links $(grep -oiE "[^ ]*($forbidden)[^ ]*" <<<"$line" | sort -u | tr '\n' ' ')" >&2
        status=1
    fi
done

# --- 2. includes --------------------------------------------------------------
# The project folders a folder's files may include from (besides its own).
allowed() {
    case $1 in
        platform) echo "platform" ;;
        platform/gui|platform/chart) echo "platform platform/gui platform/chart" ;;
        link) echo "platform link" ;;
        link/dialogs) echo "platform platform/gui link link/dialogs" ;;
        recordings) echo "platform platform/gui platform/chart link link/dialogs recordings" ;;
        setup) echo "platform platform/gui link link/dialogs setup" ;;
        shell) echo "platform platform/gui platform/chart link link/dialogs recordings setup shell" ;;
        kelmar) echo "platform platform/gui kelmar" ;;
        simlogger) echo "platform link simlogger" ;;
    esac
}
for folder in platform platform/gui platform/chart link link/dialogs recordings setup shell kelmar simlogger; do
    permitted=" $(allowed "$folder") "
    for file in "$source/$folder"/*.h "$source/$folder"/*.cpp; do
        [ -f "$file" ] || continue
        while IFS= read -r header; do
            included=$(dirname "$header")
            case "$included" in
                platform|platform/gui|platform/chart|link|link/dialogs|recordings|setup|shell|kelmar|simlogger) ;;
                *) continue ;;   # not a project header
            esac
            if [[ "$permitted" != *" $included "* ]]; then
                echo "check-layers: ${file#$source/} includes $header, a layer above $folder" >&2
                status=1
            fi
        done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    done
done

[ $status -eq 0 ] && echo "check-layers: layering holds"
exit $status
