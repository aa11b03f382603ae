#!/usr/bin/env bash
# Starts the program in its application folder (the current directory is the
# application folder, as the program expects).
set -euo pipefail
build=${1:-build}
cd "$build/app"
exec ./tallyro
