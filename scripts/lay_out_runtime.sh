#!/usr/bin/env bash
# Lays out the run-time files beside the executables: the language files
# (Windows-1252, as the program reads them), pictures, help and the ini folder.
set -euo pipefail
src=$1; dst=$2
mkdir -p "$dst/ini"
for lang in EN DE FR; do
  cp "$src/Language_$lang.ini" "$dst/Language_$lang.ini"
done
for sub in pictures Help ini; do
  if [ -d "$src/$sub" ]; then
    mkdir -p "$dst/$sub" && cp -r "$src/$sub/." "$dst/$sub/"
  fi
done
