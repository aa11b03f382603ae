#!/usr/bin/env bash
# Lays out the application folder build/app/: the program, its data folders and
# an empty database file (the program creates its tables, never the file).
# The database holds password digests and the settings the service password:
# both are readable by their owner only.
set -euo pipefail
build=${1:-build}
app="$build/app"
mkdir -p "$app/data/Lang" "$app/data/Attach/temp" "$app/Logs"
cp -f "$build/bin/tallyro" "$app/tallyro"
[ -e "$app/data/Tallyro.db" ] || (umask 077 && : > "$app/data/Tallyro.db")
if [ -d resources/lang ]; then cp -f resources/lang/*.xml "$app/data/Lang/" 2>/dev/null || true; fi
if [ ! -e "$app/data/installation.ini" ] && [ -f resources/installation.ini.example ]; then
  (umask 077 && cp resources/installation.ini.example "$app/data/installation.ini")
fi
# Folders laid out before these were private are made so too.
for f in "$app/data/Tallyro.db" "$app/data/installation.ini"; do
  [ -e "$f" ] && chmod go-rwx "$f"
done
true
