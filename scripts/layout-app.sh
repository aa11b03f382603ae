#!/usr/bin/env bash
# Lays out the application folder build/app/: the program, its data folders and
# an empty database file (the program creates its tables, never the file).
set -euo pipefail
build=${1:-build}
app="$build/app"
mkdir -p "$app/data/Lang" "$app/data/Attach/temp" "$app/Logs"
cp -f "$build/bin/tallyro" "$app/tallyro"
[ -e "$app/data/Tallyro.db" ] || : > "$app/data/Tallyro.db"
if [ -d resources/lang ]; then cp -f resources/lang/*.xml "$app/data/Lang/" 2>/dev/null || true; fi
if [ ! -e "$app/data/installation.ini" ] && [ -f resources/installation.ini.example ]; then
  cp resources/installation.ini.example "$app/data/installation.ini"
fi
