#!/usr/bin/env bash
# Starts the program in its application folder (the current directory is the
# application folder, as the program expects). Without a display it gives the
# program a virtual one and serves it over VNC on 127.0.0.1 only, and says
# which port to use. (Qt's own VNC platform would listen on every network
# interface, so it is not used for this.)
set -euo pipefail
build=${1:-build}
cd "$build/app"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  exec ./tallyro
fi

port=5900
# The first free port from 5900 on.
while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
  port=$((port + 1))
  [ "$port" -gt 5999 ] && { echo "No free port between 5900 and 5999" >&2; exit 1; }
done
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done

Xvfb ":$display" -screen 0 1100x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
vnc_pid=""
cleanup() {
  [ -n "$vnc_pid" ] && kill "$vnc_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT INT TERM
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

x11vnc -display ":$display" -localhost -rfbport "$port" -forever -shared -nopw -quiet >/dev/null 2>&1 &
vnc_pid=$!
echo "No display: Tallyro is served over VNC on 127.0.0.1:$port"
echo "Point a VNC viewer at 127.0.0.1:$port (for example: vncviewer 127.0.0.1::$port)"
echo "From another computer: ssh -L $port:127.0.0.1:$port <this machine>, then a VNC viewer at localhost:$port"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb ./tallyro
