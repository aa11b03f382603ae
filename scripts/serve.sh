#!/usr/bin/env bash
# Serves the stand-in web service on 127.0.0.1 so the program's online
# features can be tried: its folder is build/peer/, its settings go into
# build/app/data/installation.ini (only when that file is missing, is still
# the untouched example, or was written here before), a demo online user is
# made, and it serves until Ctrl-C.
set -euo pipefail
build=${1:-build}
port=${SERVE_PORT:-8443}
peer="$build/peer"
target="$build/app/data/installation.ini"
marker="# written by make serve"
mkdir -p "$peer" "$build/app/data"

ready="$peer/ready.json"
: > "$ready"
/usr/bin/python3 tests/peers/webservice.py --dir "$peer" --port "$port" > "$ready" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
trap 'exit 0' INT TERM

for _ in $(seq 1 150); do
  [ -s "$ready" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "The stand-in web service did not start (is port $port free? SERVE_PORT=... picks another)." >&2; exit 1; }
  sleep 0.1
done
[ -s "$ready" ] || { echo "The stand-in web service did not answer in time." >&2; exit 1; }
field() { /usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$ready" "$1"; }
ini=$(field installation_ini)
ca=$(field ca_file)
token=$(field control_token)

if [ ! -e "$target" ] || [ "$(head -n 1 "$target")" = "$marker" ] ||
   cmp -s "$target" resources/installation.ini.example; then
  (umask 077 && cp "$ini" "$target")
  echo "Settings written to $target"
else
  echo "Left $target alone: it was not written by make serve. The stand-in's settings are in $ini."
fi

# The demo login: made once with a random password, kept beside the service's settings.
login="$peer/demo-login"
if [ ! -s "$login" ]; then
  (umask 077 && printf 'demo@tallyro.test\n%s\n' "$(/usr/bin/python3 -c 'import secrets; print(secrets.token_urlsafe(12))')" > "$login")
fi
user=$(sed -n 1p "$login")
password=$(sed -n 2p "$login")
/usr/bin/python3 - "$port" "$ca" "$token" "$user" "$password" <<'PY'
import json, ssl, sys, urllib.request
port, ca, token, user, password = sys.argv[1:6]
context = ssl.create_default_context(cafile=ca)
body = json.dumps({"token": token, "command": "add_user", "user": user, "password": password}).encode()
request = urllib.request.Request(f"https://127.0.0.1:{port}/_control", data=body,
                                 headers={"Content-Type": "application/json"})
answer = json.load(urllib.request.urlopen(request, context=context, timeout=10))
if "error" in answer:
    sys.exit("The demo user was not made: " + answer["error"])
PY

echo "Stand-in web service: https://127.0.0.1:$port/Tallyro_Segur/ (folder $peer)"
echo "Demo online user: $user  password: $password"
echo "Start the program with 'make run' in another terminal; Ctrl-C here stops the service."
wait "$pid"
