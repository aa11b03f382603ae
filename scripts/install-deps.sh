#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are missing.
# A machine that already has everything installs nothing and needs no network.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
missing=()
while read -r pkg; do
  pkg=${pkg%%#*}; pkg=$(echo "$pkg" | xargs)
  [ -z "$pkg" ] && continue
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$pkg")
done < "$here/packages.txt"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The number tests run a second time under a desktop locale whose decimal
# separator is a comma; generate it once when the machine lacks it.
want=de_DE.UTF-8
have=$(locale -a 2>/dev/null || true)
if ! grep -qix 'de_DE\.utf-\?8' <<<"$have"; then
  echo "Generating the locale $want"
  if grep -q "^# *$want UTF-8" /etc/locale.gen 2>/dev/null; then
    $sudo sed -i "s/^# *$want UTF-8/$want UTF-8/" /etc/locale.gen
  elif ! grep -q "^$want UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$want UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen
fi
