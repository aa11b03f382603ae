#!/usr/bin/python3
"""The stand-in web service for tests and `make serve`: HTTPS on 127.0.0.1
with HTTP/1.1 keep-alive and Basic authentication, a request log, faults set
by tests through /_control, and the endpoints of webservice_endpoints.Service
behind it. /_echo answers a request as JSON and /_blob sends a paced body,
for tests of the client's wire.

    webservice.py --dir DIR [--port N] [--tls ok|wrong-host|expired|self-signed|plain]

When ready it prints one JSON line (port, ca_file, installation_ini,
control_token, log, ...) and serves until killed."""

import argparse
import base64
import datetime
import importlib.util
import json
import os
import re
import secrets
import signal
import socket
import ssl
import string
import sys
import threading
import time
import traceback
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import webservice_certs  # noqa: E402
from webservice_faults import Faults, endpoint_options  # noqa: E402
from webservice_wire import Request, read_body  # noqa: E402

EXAMPLE_INI = os.path.join(HERE, "..", "..", "resources", "installation.ini.example")
REALM = "Tallyro_Segur"
LOGGED_REPLY = 2000
BROKEN_JSON = b'[{"_id":"1","nombre":"roto",'


# ---------------------------------------------------------------- settings

def phrase_lengths(example_path):
    """The [phrases] keys of the example file in order, each with the length
    its comment gives ("... (20)")."""
    keys = []
    section, length = None, 20
    with open(example_path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                section = line.strip("[]").strip()
            elif section != "phrases":
                continue
            elif line.startswith("#"):
                m = re.search(r"\((\d+)\)\s*$", line)
                if m:
                    length = int(m.group(1))
            elif "=" in line:
                keys.append((line.split("=", 1)[0].strip(), length))
                length = 20
    return keys


def random_text(length, alphabet=string.ascii_letters + string.digits):
    return "".join(secrets.choice(alphabet) for _ in range(length))


def load_settings(folder):
    """Basic credentials and one access phrase per endpoint, made once and
    kept in folder/settings.json."""
    path = os.path.join(folder, "settings.json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    settings = {
        "user": "tallyro-" + random_text(8, string.ascii_lowercase + string.digits),
        "password": random_text(24),
        "phrases": {key: random_text(length) for key, length in phrase_lengths(EXAMPLE_INI)},
    }
    fd = os.open(path + ".tmp", os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        json.dump(settings, f, indent=1)
    os.replace(path + ".tmp", path)
    return settings


def write_installation_ini(folder, port, ca_file, settings):
    lines = [
        "# written by make serve",
        "[webservice]",
        f"host = 127.0.0.1:{port}",
        f"user = {settings['user']}",
        f"password = {settings['password']}",
        f"ca_file = {ca_file}",
        "pin =",
        "",
        "[phrases]",
        *[f"{key} = {value}" for key, value in settings["phrases"].items()],
        "",
        "[internet]",
        "check_host = 127.0.0.1",
        f"check_port = {port}",
        "",
    ]
    path = os.path.join(folder, "installation.ini")
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    return path


def load_service(module_path, folder, settings):
    """The endpoints' Service, or None when their module is missing or broken
    (then only /_control, /_echo and /_blob answer)."""
    if not os.path.exists(module_path):
        return None
    try:
        spec = importlib.util.spec_from_file_location("webservice_endpoints", module_path)
        module = importlib.util.module_from_spec(spec)
        sys.modules["webservice_endpoints"] = module
        spec.loader.exec_module(module)
        return module.Service(folder, settings)
    except Exception:
        print("webservice: endpoints not loaded:", file=sys.stderr)
        traceback.print_exc()
        return None


# ---------------------------------------------------------------- server

class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port, tls_context, settings, service, log_path):
        super().__init__(("127.0.0.1", port), Handler)
        self.tls_context = tls_context
        self.settings = settings
        self.service = service
        self.faults = Faults()
        # The endpoints see one request at a time, as the program sends them;
        # delays and stalls happen outside, so a nested request still runs.
        self.service_lock = threading.Lock()
        self.control_token = secrets.token_hex(16)
        self.log_path = log_path
        self.log_lock = threading.Lock()
        self.stopping = threading.Event()
        expected = f"{settings['user']}:{settings['password']}".encode("utf-8")
        self.expected_auth = "Basic " + base64.b64encode(expected).decode("ascii")

    def handle_error(self, request, client_address):
        kind = sys.exc_info()[0]
        if kind and issubclass(kind, (ConnectionError, ssl.SSLError, TimeoutError, OSError)):
            return  # a client that went away or failed its handshake
        traceback.print_exc()

    def write_log(self, entry):
        line = json.dumps(entry, ensure_ascii=False) + "\n"
        with self.log_lock, open(self.log_path, "a", encoding="utf-8") as f:
            f.write(line)

    def clear_log(self):
        with self.log_lock:
            open(self.log_path, "w").close()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "TallyroStandIn/1"
    disable_nagle_algorithm = True
    timeout = 120  # an idle keep-alive connection is closed after this
    entry = None

    def setup(self):
        if self.server.tls_context is not None:
            self.request.settimeout(10)
            self.request = self.server.tls_context.wrap_socket(self.request, server_side=True)
        super().setup()

    def log_message(self, format, *args):
        pass

    def version_string(self):
        return self.server_version

    def do_GET(self):
        self.handle_any()

    do_POST = do_PUT = do_DELETE = do_HEAD = do_GET

    # ------------------------------------------------------------ one request

    def handle_any(self):
        url = urllib.parse.urlsplit(self.path)
        path = urllib.parse.unquote(url.path)
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        headers = {k.lower(): v for k, v in self.headers.items()}
        body = read_body(headers, self.rfile)
        if path == "/_control":
            return self.control(body)

        req = Request(self.command, path, query, headers, body)
        entry = {
            "time": datetime.datetime.now().isoformat(timespec="milliseconds"),
            "client_port": self.client_address[1],  # one per connection: shows keep-alive
            "method": req.method,
            "path": req.path,
            "content_type": req.content_type,
            "headers": {k: v for k, v in headers.items() if k != "authorization"},
            "fields": [list(f) for f in req.fields],
            "parts": [part_for_log(p) for p in req.parts],
            "json_text": req.json_text,
            "auth_ok": secrets.compare_digest(headers.get("authorization", "").encode("utf-8"),
                                              self.server.expected_auth.encode("ascii")),
            "status": None,
            "reply": None,
            "fault": None,
        }
        self.entry = entry
        try:
            self.answer(req, entry)
        finally:
            self.commit_log()

    def commit_log(self):
        """Writes the request's log line once, before the reply leaves, so a
        client that has its answer finds the line."""
        if self.entry is not None:
            self.server.write_log(self.entry)
            self.entry = None

    def answer(self, req, entry):
        if not entry["auth_ok"]:
            return self.reply(entry, 401, b"Unauthorized", "text/plain",
                              [("WWW-Authenticate", f'Basic realm="{REALM}"')])

        fault = self.server.faults.take(req.path)
        kind = fault["kind"] if fault else None
        args = fault["args"] if fault else {}
        entry["fault"] = kind
        req.options = endpoint_options(fault)

        if kind == "drop_before":
            return self.drop()
        if kind == "delay":
            time.sleep(float(args.get("ms", 1000)) / 1000)
        if kind == "status":
            code = int(args.get("code", 500))
            return self.reply(entry, code, f"Error {code}".encode("ascii"), "text/plain")
        if kind == "huge":
            return self.stream(entry, int(args.get("bytes", 1 << 32)))

        status, reply, content_type, extra, pace = self.dispatch(req)
        if kind == "body":
            reply = str(args.get("text", "")).encode("utf-8")
            status = int(args.get("code", 200))
            content_type = args.get("content_type", "text/html; charset=utf-8")
        elif kind == "malformed_json":
            reply, content_type = BROKEN_JSON, "application/json"

        if kind == "drop_after":
            entry["reply"] = reply.decode("utf-8", "replace")[:LOGGED_REPLY]
            return self.drop()
        if kind == "truncate":
            return self.reply(entry, status, reply, content_type, extra,
                              length=len(reply) + int(args.get("missing", 100)), cut=len(reply) // 2)
        if kind == "stall":
            self.reply(entry, status, reply, content_type, extra, cut=len(reply) // 2,
                       length=max(len(reply), 1))
            return self.stall(float(args.get("ms", 60000)) / 1000)
        return self.reply(entry, status, reply, content_type, extra, pace=pace)

    def dispatch(self, req):
        """(status, body, content type, extra headers, pacing) of a request."""
        if req.path == "/_echo":
            return self.echo(req)
        if req.path == "/_blob":
            size = int(req.query.get("bytes", "0"))
            pattern = bytes(range(251))
            body = (pattern * (size // 251 + 1))[:size]
            pace = (int(req.query.get("chunk", "16384")), float(req.query.get("pace_ms", "0")) / 1000)
            return 200, body, "application/octet-stream", [], pace
        service = self.server.service
        if service is None:
            return 404, b"No endpoints here", "text/plain", [], None
        try:
            with self.server.service_lock:
                status, body, content_type = service.handle(req)
        except Exception:
            traceback.print_exc()
            return 500, b"Internal Server Error", "text/plain", [], None
        if isinstance(body, str):
            body = body.encode("utf-8")
        return status, body, content_type, [], None

    def echo(self, req):
        answer = {
            "method": req.method,
            "path": req.path,
            "query": req.query,
            "content_type": req.content_type,
            "headers": {k: v for k, v in req.headers.items() if k != "authorization"},
            "fields": [list(f) for f in req.fields],
            "parts": [part_for_log(p) for p in req.parts],
            "json_text": req.json_text,
            "body_size": len(req.body),
            "options": req.options,
        }
        extra = []
        if "set_cookie" in req.query:
            extra.append(("Set-Cookie", req.query["set_cookie"] + "; Path=/; Secure; HttpOnly"))
        return 200, json.dumps(answer, ensure_ascii=False).encode("utf-8"), "application/json", extra, None

    # ------------------------------------------------------------ writing

    def reply(self, entry, status, body, content_type, extra=(), length=None, cut=None, pace=None):
        entry["status"] = status
        entry["reply"] = body.decode("utf-8", "replace")[:LOGGED_REPLY]
        self.commit_log()
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        if self.command == "HEAD":
            return
        if cut is not None:
            self.wfile.write(body[:cut])
            self.wfile.flush()
            self.close_connection = True
            return
        if pace is None:
            self.wfile.write(body)
            return
        chunk, pause = pace
        for start in range(0, len(body), max(1, chunk)):
            self.wfile.write(body[start:start + chunk])
            self.wfile.flush()
            if pause and start + chunk < len(body):
                time.sleep(pause)

    def stream(self, entry, size):
        """A 200 reply of `size` bytes with no length announced, made as it
        is sent (never held whole), until the client goes away."""
        entry["status"] = 200
        entry["reply"] = ""
        self.commit_log()
        self.close_connection = True
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Connection", "close")
        self.end_headers()
        block = b"[{" + b"x" * 65532 + b"}]"
        sent = 0
        try:
            while sent < size and not self.server.stopping.is_set():
                piece = block[:min(len(block), size - sent)]
                self.wfile.write(piece)
                sent += len(piece)
            self.wfile.flush()
        except (OSError, ssl.SSLError):
            pass

    def drop(self):
        """Closes the connection without a byte of reply."""
        self.commit_log()
        self.close_connection = True
        try:
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def stall(self, seconds):
        """Sends nothing more until the client goes away (or seconds pass)."""
        self.close_connection = True
        self.connection.settimeout(0.2)
        end = time.monotonic() + seconds
        while time.monotonic() < end and not self.server.stopping.is_set():
            try:
                if not self.connection.recv(1):
                    break
            except (TimeoutError, socket.timeout, ssl.SSLWantReadError):
                continue
            except OSError:
                break
        self.drop()

    # ------------------------------------------------------------ control

    def control(self, body):
        try:
            message = json.loads(body.decode("utf-8") or "{}")
            if not isinstance(message, dict):
                raise ValueError("not an object")
        except ValueError:
            return self.control_answer(400, {"error": "bad JSON"})
        token = str(message.pop("token", ""))
        if not secrets.compare_digest(token.encode("utf-8"), self.server.control_token.encode("ascii")):
            return self.control_answer(403, {"error": "bad token"})
        command = message.pop("command", "")
        args = message.pop("args", None) or {}
        args.update(message)
        server = self.server
        try:
            if command == "fault":
                known = ("path", "kind", "count")
                server.faults.add(args.get("path", "*"), args.get("kind", ""), args.get("count", 1),
                                  {k: v for k, v in args.items() if k not in known})
                return self.control_answer(200, {"ok": True})
            if command == "clear":
                server.faults.clear()
                return self.control_answer(200, {"ok": True})
            if command == "log_clear":
                server.clear_log()
                return self.control_answer(200, {"ok": True})
            if server.service is not None and hasattr(server.service, "control"):
                with server.service_lock:
                    answer = server.service.control(command, args)
                return self.control_answer(200, answer)
            return self.control_answer(400, {"error": f"unknown command {command!r}"})
        except (ValueError, KeyError, TypeError) as e:
            return self.control_answer(400, {"error": str(e)})
        except Exception as e:
            traceback.print_exc()
            return self.control_answer(500, {"error": repr(e)})

    def control_answer(self, status, answer):
        body = json.dumps(answer, ensure_ascii=False).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def part_for_log(part):
    logged = {
        "name": part["name"],
        "filename": part["filename"],
        "headers": part["headers"],
        "size": len(part["content"]),
        "content": part["content"][:LOGGED_REPLY].decode("latin-1"),
    }
    if "value" in part:
        logged["value"] = part["value"]
    return logged


# ---------------------------------------------------------------- start

def tls_context(certs, mode):
    if mode == "plain":
        return None
    cert, key = webservice_certs.MODES[mode]
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(os.path.join(certs, cert), os.path.join(certs, key))
    return context


def main():
    parser = argparse.ArgumentParser(description="Stand-in web service on 127.0.0.1")
    parser.add_argument("--dir", required=True, help="folder of the settings, log and certificates")
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    parser.add_argument("--tls", default="ok", choices=[*webservice_certs.MODES, "plain"])
    parser.add_argument("--certs", help="folder of the certificates (default: --dir), may be shared")
    parser.add_argument("--exit-with-stdin", action="store_true",
                        help="end when standard input closes (a test process that dies leaves no server)")
    parser.add_argument("--endpoints", default=os.path.join(HERE, "webservice_endpoints.py"),
                        help="module file of the endpoints' Service")
    options = parser.parse_args()

    folder = os.path.abspath(options.dir)
    os.makedirs(folder, exist_ok=True)
    certs = os.path.abspath(options.certs or folder)
    webservice_certs.ensure(certs)
    ca_file = os.path.join(certs, "ca.pem")
    settings = load_settings(folder)
    service = load_service(options.endpoints, folder, settings)
    log_path = os.path.join(folder, "requests.jsonl")
    open(log_path, "a").close()

    server = Server(options.port, tls_context(certs, options.tls), settings, service, log_path)
    port = server.server_address[1]
    ini = write_installation_ini(folder, port, ca_file, settings)

    def stop(signum, frame):
        server.stopping.set()
        raise SystemExit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    if options.exit_with_stdin:
        def watch_stdin():
            while sys.stdin.buffer.read(4096):
                pass
            os.kill(os.getpid(), signal.SIGTERM)
        threading.Thread(target=watch_stdin, daemon=True).start()
    print(json.dumps({
        "port": port,
        "ca_file": ca_file,
        "installation_ini": ini,
        "control_token": server.control_token,
        "log": log_path,
        "settings": os.path.join(folder, "settings.json"),
        "pin": webservice_certs.pin(certs, webservice_certs.MODES.get(options.tls, ("", "server.key"))[1]),
        "tls": options.tls,
        "endpoints": service is not None,
    }), flush=True)
    # Nothing else reaches standard output: whoever started us reads one line.
    sys.stdout = sys.stderr
    try:
        server.serve_forever(poll_interval=0.2)
    finally:
        server.stopping.set()
        server.server_close()


if __name__ == "__main__":
    main()
