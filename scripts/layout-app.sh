#!/usr/bin/env bash
# Lays out the application folder build/app/: the program, its data folders and
# an empty database file (the program creates its tables, never the file).
# The database holds password digests and the settings the service password,
# the attachments are the user's own papers: all of data/ is its owner's alone.
set -euo pipefail
build=${1:-build}
app="$build/app"
# Resources are found from this script, whatever folder it is started in.
root=$(cd "$(dirname "$0")/.." && pwd)
(umask 077 && mkdir -p "$app/data/Lang" "$app/data/Attach/temp" "$app/Logs")
cp -f "$build/bin/tallyro" "$app/tallyro"
[ -e "$app/data/Tallyro.db" ] || (umask 077 && : > "$app/data/Tallyro.db")
# Every language file; a language without one would silently show English.
cp -f "$root"/resources/lang/*.xml "$app/data/Lang/"
if [ ! -e "$app/data/installation.ini" ] && [ -f "$root/resources/installation.ini.example" ]; then
  (umask 077 && cp "$root/resources/installation.ini.example" "$app/data/installation.ini")
fi
# Folders and files laid out before these were private are made so too.
for f in "$app/data/Tallyro.db" "$app/data/installation.ini"; do
  [ -e "$f" ] && chmod go-rwx "$f"
done
find "$app/data" -type d -exec chmod go-rwx {} +
find "$app/data/Attach" -type f -exec chmod a-x,go-rwx {} +
true
