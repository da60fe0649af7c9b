#!/usr/bin/env bash
# Lays out the run-time files beside the executables: the language files
# (Windows-1252, as the program reads them), pictures, help and the ini folder.
# Language texts may also stand in per-unit fragments resources/lang/*.XX.ini
# (UTF-8); they are appended to Language_XX.ini.
set -euo pipefail
src=$1; dst=$2
mkdir -p "$dst/ini"
for lang in EN DE FR; do
  out="$dst/Language_$lang.ini.tmp"
  : > "$out"
  [ -f "$src/Language_$lang.ini" ] && cat "$src/Language_$lang.ini" >> "$out"
  shopt -s nullglob
  for frag in "$src"/lang/*."$lang".ini; do
    printf '\r\n' >> "$out"
    iconv -f UTF-8 -t WINDOWS-1252 "$frag" | sed 's/\r*$/\r/' >> "$out"
  done
  shopt -u nullglob
  mv "$out" "$dst/Language_$lang.ini"
done
for sub in pictures Help ini; do
  [ -d "$src/$sub" ] && cp -r "$src/$sub/." "$dst/$sub/" 2>/dev/null || mkdir -p "$dst/$sub"
done
exit 0
