"""Tests of the stand-in web service's transport: Basic auth, the request log,
multipart and quoted-printable decoding, chunked bodies and 100-continue,
keep-alive, the control endpoint, every fault kind and the TLS modes. The
endpoints are a small recording Service written here, so the transport is
tested on its own."""

import base64
import http.client
import json
import os
import select
import shutil
import socket
import ssl
import subprocess
import tempfile
import textwrap
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "webservice.py")
EXAMPLE = os.path.join(HERE, "..", "..", "resources", "installation.ini.example")

RECORDING_SERVICE = textwrap.dedent('''
    import json

    class Service:
        def __init__(self, data_dir, settings):
            self.calls = 0

        def handle(self, req):
            self.calls += 1
            answer = {"path": req.path, "fields": req.fields, "options": req.options,
                      "json_text": req.json_text}
            return 200, json.dumps(answer).encode("utf-8"), "application/json"

        def control(self, command, args):
            if command == "calls":
                return {"calls": self.calls}
            return {"unknown": command}
''')

_shared = {}


def setUpModule():
    _shared["root"] = tempfile.mkdtemp(prefix="ws-transport-")
    _shared["certs"] = os.path.join(_shared["root"], "certs")
    _shared["endpoints"] = os.path.join(_shared["root"], "recording_endpoints.py")
    with open(_shared["endpoints"], "w") as f:
        f.write(RECORDING_SERVICE)


def tearDownModule():
    shutil.rmtree(_shared["root"], ignore_errors=True)


class Peer:
    """A started webservice.py and what it printed."""

    def __init__(self, tls="ok", folder=None):
        self.folder = folder or tempfile.mkdtemp(dir=_shared["root"])
        self.process = subprocess.Popen(
            ["/usr/bin/python3", SCRIPT, "--dir", self.folder, "--tls", tls, "--certs", _shared["certs"],
             "--endpoints", _shared["endpoints"]],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        ready, _, _ = select.select([self.process.stdout], [], [], 20)
        if not ready:
            self.stop()
            raise RuntimeError("the stand-in did not start")
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("the stand-in ended: " + self.process.stderr.read().decode())
        self.info = json.loads(line)
        with open(os.path.join(self.folder, "settings.json")) as f:
            self.settings = json.load(f)

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.process.stdout.close()
        self.process.stderr.close()

    @property
    def port(self):
        return self.info["port"]

    def context(self):
        return ssl.create_default_context(cafile=self.info["ca_file"])

    def connection(self, timeout=10):
        return http.client.HTTPSConnection("127.0.0.1", self.port, context=self.context(), timeout=timeout)

    def auth(self, password=None):
        pair = f"{self.settings['user']}:{password or self.settings['password']}"
        return {"Authorization": "Basic " + base64.b64encode(pair.encode()).decode()}

    def request(self, method, path, body=None, headers=None, auth=True, timeout=10):
        conn = self.connection(timeout)
        try:
            all_headers = dict(self.auth() if auth else {})
            all_headers.update(headers or {})
            conn.request(method, path, body=body, headers=all_headers)
            response = conn.getresponse()
            return response.status, response.read(), response
        finally:
            conn.close()

    def control(self, command, token=None, **args):
        message = dict(args, command=command, token=token if token is not None else self.info["control_token"])
        conn = self.connection()
        try:
            conn.request("POST", "/_control", body=json.dumps(message), headers={"Content-Type": "application/json"})
            response = conn.getresponse()
            return response.status, json.loads(response.read() or b"{}")
        finally:
            conn.close()

    def log(self):
        with open(self.info["log"], encoding="utf-8") as f:
            return [json.loads(line) for line in f if line.strip()]

    def calls(self):
        return self.control("calls")[1]["calls"]


def multipart(parts, boundary="b0undary-Xy"):
    """A multipart body written by hand: (headers, content bytes) per part."""
    out = b""
    for headers, content in parts:
        out += b"--" + boundary.encode() + b"\r\n"
        for h in headers:
            out += h.encode() + b"\r\n"
        out += b"\r\n" + content + b"\r\n"
    out += b"--" + boundary.encode() + b"--\r\n"
    return out, "multipart/form-data; boundary=" + boundary


def text_part(name, qp_content):
    return ([f'Content-Disposition: form-data; name="{name}"', "Content-Type: text/plain",
             "Content-Transfer-Encoding: quoted-printable"], qp_content)


class TransportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.peer = Peer()

    @classmethod
    def tearDownClass(cls):
        cls.peer.stop()

    def setUp(self):
        self.peer.control("clear")
        self.peer.control("log_clear")

    def test_basic_auth_checked_before_the_endpoints(self):
        before = self.peer.calls()
        status, _, response = self.peer.request("GET", "/Tallyro_Segur/x.php", auth=False)
        self.assertEqual(status, 401)
        self.assertEqual(response.getheader("WWW-Authenticate"), 'Basic realm="Tallyro_Segur"')
        status, _, _ = self.peer.request("GET", "/Tallyro_Segur/x.php", auth=False,
                                         headers=self.peer.auth(password="wrong"))
        self.assertEqual(status, 401)
        self.assertEqual(self.peer.calls(), before)
        status, _, _ = self.peer.request("GET", "/Tallyro_Segur/x.php")
        self.assertEqual(status, 200)
        self.assertEqual(self.peer.calls(), before + 1)
        self.assertEqual([(e["auth_ok"], e["status"]) for e in self.peer.log()],
                         [(False, 401), (False, 401), (True, 200)])

    def test_multipart_fields_decoded_in_order_and_logged(self):
        payload = bytes(range(256)) + b"\r\n--b0undary-X"
        long_value = "x" * 100
        long_qp = b"x" * 75 + b"=\r\n" + b"x" * 25
        body, content_type = multipart([
            (['Content-Disposition: form-data; name="fichero"; filename="a.bin"',
              "Content-Type: application/octet-stream", "Content-Transfer-Encoding: binary"], payload),
            text_part("zeta", b"a=3Db"),
            text_part("alfa", long_qp),
            text_part("utf", b"=C3=B1and=C3=BA"),
            text_part("vacio", b""),
            (['Content-Disposition: form-data; name="crudo"'], b"tal cual"),
        ])
        status, reply, _ = self.peer.request("POST", "/Tallyro_Segur/Upload/p.php", body,
                                             {"Content-Type": content_type})
        self.assertEqual(status, 200)
        expected = [["zeta", "a=b"], ["alfa", long_value], ["utf", "ñandú"], ["vacio", ""], ["crudo", "tal cual"]]
        self.assertEqual(json.loads(reply)["fields"], expected)

        entry = self.peer.log()[-1]
        self.assertEqual(entry["fields"], expected)
        self.assertEqual(entry["path"], "/Tallyro_Segur/Upload/p.php")
        self.assertTrue(entry["content_type"].startswith("multipart/form-data; boundary="))
        first = entry["parts"][0]
        self.assertEqual((first["name"], first["filename"], first["size"]), ("fichero", "a.bin", len(payload)))
        self.assertEqual(first["headers"]["content-transfer-encoding"], "binary")
        self.assertEqual(first["content"].encode("latin-1"), payload)
        self.assertEqual(entry["parts"][2]["content"], long_qp.decode())
        self.assertEqual(entry["parts"][1]["headers"]["content-type"], "text/plain")

    def test_json_chunked_and_expect_continue(self):
        chunks = iter([b'{"0:VERSION":', b'"2"}'])
        conn = self.peer.connection()
        conn.request("POST", "/_echo", body=chunks, encode_chunked=True,
                     headers=dict(self.peer.auth(), **{"Content-Type": "application/json"}))
        answer = json.loads(conn.getresponse().read())
        conn.close()
        self.assertEqual(answer["json_text"], '{"0:VERSION":"2"}')

        # 100 Continue comes before the body is sent.
        raw = self.peer.context().wrap_socket(socket.create_connection(("127.0.0.1", self.peer.port), 10),
                                              server_hostname="127.0.0.1")
        body = b'{"a":"1"}'
        head = (f"POST /_echo HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: {self.peer.auth()['Authorization']}\r\n"
                f"Content-Type: application/json\r\nContent-Length: {len(body)}\r\nExpect: 100-continue\r\n\r\n")
        raw.sendall(head.encode())
        self.assertTrue(raw.recv(100).startswith(b"HTTP/1.1 100 Continue"))
        raw.sendall(body)
        response = http.client.HTTPResponse(raw)
        response.begin()
        self.assertEqual(json.loads(response.read())["json_text"], '{"a":"1"}')
        raw.close()

    def test_keep_alive_serves_several_requests_on_one_connection(self):
        conn = self.peer.connection()
        sockets = []
        for _ in range(3):
            conn.request("GET", "/_echo", headers=self.peer.auth())
            response = conn.getresponse()
            self.assertEqual(response.status, 200)
            response.read()
            sockets.append(conn.sock)
        conn.close()
        self.assertIsNotNone(sockets[0])
        self.assertTrue(all(s is sockets[0] for s in sockets))

    def test_cookie_set_by_echo_and_blob_sizes(self):
        _, _, response = self.peer.request("GET", "/_echo?set_cookie=sesion%3Dabc")
        self.assertTrue(response.getheader("Set-Cookie").startswith("sesion=abc;"))
        status, body, _ = self.peer.request("GET", "/_blob?bytes=100000&chunk=4096&pace_ms=1")
        self.assertEqual((status, len(body), body[:3], body[251:253]), (200, 100000, b"\x00\x01\x02", b"\x00\x01"))

    def test_control_needs_the_token_and_passes_other_commands_on(self):
        self.assertEqual(self.peer.control("clear", token="nope")[0], 403)
        self.assertEqual(self.peer.control("clear", token="")[0], 403)
        self.assertEqual(self.peer.control("fault", path="/x", kind="")[0], 400)
        self.assertEqual(self.peer.control("fault", path="/x", kind="status", count=0)[0], 400)
        self.assertEqual(self.peer.control("read_code", email="a@b.c"), (200, {"unknown": "read_code"}))

    def fault(self, path, kind, **args):
        status, _ = self.peer.control("fault", path=path, kind=kind, **args)
        self.assertEqual(status, 200)

    def test_status_fault_counts(self):
        path = "/Tallyro_Segur/Login/login.php"
        self.fault(path, "status", code=500)
        self.fault("*", "status", code=404, count=-1)
        self.assertEqual(self.peer.request("POST", path, b"")[0], 500)
        for _ in range(3):
            self.assertEqual(self.peer.request("POST", path, b"")[0], 404)
            self.assertEqual(self.peer.request("GET", "/_echo")[0], 404)
        self.peer.control("clear")
        self.assertEqual(self.peer.request("POST", path, b"")[0], 200)
        self.assertEqual([e["fault"] for e in self.peer.log()], ["status"] * 7 + [None])

    def test_drop_faults_close_without_a_reply(self):
        path = "/Tallyro_Segur/Sincronitza/x.php"
        for kind, called in (("drop_before", 0), ("drop_after", 1)):
            with self.subTest(kind=kind):
                before = self.peer.calls()
                self.fault(path, kind)
                with self.assertRaises((http.client.RemoteDisconnected, ConnectionError, ssl.SSLError)):
                    self.peer.request("POST", path, b"")
                self.assertEqual(self.peer.calls(), before + called)
                self.assertEqual(self.peer.request("POST", path, b"")[0], 200)

    def test_truncate_and_stall(self):
        self.fault("/_blob", "truncate")
        with self.assertRaises(http.client.IncompleteRead):
            self.peer.request("GET", "/_blob?bytes=1000")

        self.fault("/_blob", "stall")
        conn = self.peer.connection(timeout=1)
        conn.request("GET", "/_blob?bytes=1000", headers=self.peer.auth())
        response = conn.getresponse()
        self.assertEqual(response.status, 200)
        self.assertEqual(len(response.read(500)), 500)
        started = time.monotonic()
        with self.assertRaises((TimeoutError, socket.timeout)):
            response.read(1)
        self.assertGreaterEqual(time.monotonic() - started, 0.9)
        conn.close()

    def test_huge_streams_its_size_with_no_length_and_stops_when_the_client_goes(self):
        path = "/Tallyro_Segur/Selects/x.php"
        self.fault(path, "huge", bytes=300000)
        status, body, response = self.peer.request("POST", path, b"")
        self.assertEqual((status, len(body)), (200, 300000))
        self.assertIsNone(response.getheader("Content-Length"))

        # A client that reads a little and goes leaves the stand-in serving.
        self.fault(path, "huge", bytes=1 << 40)
        conn = self.peer.connection(timeout=5)
        conn.request("POST", path, body=b"", headers=self.peer.auth())
        self.assertEqual(len(conn.getresponse().read(100000)), 100000)
        conn.close()
        self.assertEqual(self.peer.request("POST", path, b"")[0], 200)

    def test_delay_body_malformed_json_and_endpoint_options(self):
        path = "/Tallyro_Segur/Selects/x.php"
        self.fault(path, "delay", ms=300)
        started = time.monotonic()
        self.assertEqual(self.peer.request("POST", path, b"")[0], 200)
        self.assertGreaterEqual(time.monotonic() - started, 0.3)

        for text in ("\ufeffCORRECTO", "CORR", "<html><body>Error</body></html>", "ERROR=x"):
            with self.subTest(text=text):
                self.fault(path, "body", text=text)
                self.assertEqual(self.peer.request("POST", path, b"")[:2], (200, text.encode("utf-8")))

        self.fault(path, "malformed_json")
        status, body, _ = self.peer.request("POST", path, b"")
        self.assertEqual(status, 200)
        with self.assertRaises(ValueError):
            json.loads(body)

        self.fault(path, "apply_first", k=2)
        self.assertEqual(json.loads(self.peer.request("POST", path, b"")[1])["options"], {"apply_first": 2})
        self.assertEqual(json.loads(self.peer.request("POST", path, b"")[1])["options"], {})


class StartTest(unittest.TestCase):
    def test_settings_and_installation_kept_across_starts(self):
        folder = tempfile.mkdtemp(dir=_shared["root"])
        first = Peer(folder=folder)
        first.stop()
        second = Peer(folder=folder)
        second.stop()
        self.assertEqual(first.settings, second.settings)

        lengths, pending = {}, None
        with open(EXAMPLE, encoding="utf-8") as f:
            example = f.read().splitlines()
        for line in example:
            line = line.strip()
            if line.startswith("#") and line.endswith(")"):
                pending = int(line[:-1].rsplit("(", 1)[1])
            elif "=" in line and not line.startswith("#") and pending is not None:
                lengths[line.split("=")[0].strip()] = pending
                pending = None
        phrases = second.settings["phrases"]
        self.assertEqual(set(phrases), set(lengths))
        self.assertEqual({k: len(v) for k, v in phrases.items()}, lengths)
        self.assertEqual(len(set(phrases.values())), len(phrases))

        with open(second.info["installation_ini"]) as f:
            ini = f.read()
        self.assertTrue(ini.startswith("# written by make serve\n"))
        for line in (f"host = 127.0.0.1:{second.port}", f"check_port = {second.port}",
                     f"user = {second.settings['user']}", f"ca_file = {second.info['ca_file']}",
                     f"login = {phrases['login']}", "check_host = 127.0.0.1"):
            self.assertIn(line + "\n", ini)

    def test_broken_tls_modes_refuse_a_verifying_client(self):
        for mode in ("wrong-host", "expired", "self-signed", "plain"):
            with self.subTest(mode=mode):
                peer = Peer(tls=mode)
                try:
                    with self.assertRaises((ssl.SSLError, ConnectionError)):
                        peer.request("GET", "/_echo")
                finally:
                    peer.stop()

    def test_without_endpoints_only_the_test_paths_answer(self):
        folder = tempfile.mkdtemp(dir=_shared["root"])
        process = subprocess.Popen(["/usr/bin/python3", SCRIPT, "--dir", folder, "--certs", _shared["certs"],
                                    "--endpoints", os.path.join(folder, "missing.py")],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            info = json.loads(process.stdout.readline())
            self.assertFalse(info["endpoints"])
            peer = Peer.__new__(Peer)
            peer.info = info
            with open(os.path.join(folder, "settings.json")) as f:
                peer.settings = json.load(f)
            self.assertEqual(peer.request("POST", "/Tallyro_Segur/Login/login.php", b"")[0], 404)
            self.assertEqual(peer.request("GET", "/_echo")[0], 200)
            self.assertEqual(peer.control("whatever")[0], 400)
        finally:
            process.terminate()
            process.wait(10)
            process.stdout.close()


if __name__ == "__main__":
    unittest.main()
