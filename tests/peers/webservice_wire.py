"""What the stand-in web service reads off the wire: the request body
(chunked or sized), multipart forms with their quoted-printable text parts,
JSON and url-encoded bodies, into one request object for the endpoints."""

import base64
import binascii
import re
import urllib.parse
from email.message import Message


class Request:
    """One request as the endpoints see it."""

    def __init__(self, method, path, query, headers, body):
        self.method = method
        self.path = path                      # without the query string
        self.query = query                    # {name: value}
        self.headers = headers                # {lower-case name: value}
        self.content_type = headers.get("content-type", "")
        self.body = body
        self.fields = []                      # [(name, value)] in wire order, decoded
        self.parts = []                       # [{name, filename, headers, content}]
        self.json_text = None
        self.options = {}                     # fault options the endpoint honours
        _decode_body(self)


def read_body(headers, rfile):
    """The request body: chunked, sized by Content-Length, or none."""
    if "chunked" in headers.get("transfer-encoding", "").lower():
        return _read_chunked(rfile)
    length = int(headers.get("content-length", "0") or "0")
    return rfile.read(length) if length > 0 else b""


def _read_chunked(rfile):
    out = bytearray()
    while True:
        line = rfile.readline(65537)
        if not line:
            raise ConnectionError("chunked body cut short")
        size = int(line.split(b";", 1)[0].strip() or b"0", 16)
        if size == 0:
            while rfile.readline(65537) not in (b"\r\n", b"\n", b""):
                pass  # trailers
            return bytes(out)
        out += rfile.read(size)
        rfile.readline()


def _content_type_param(content_type, name):
    m = Message()
    m["content-type"] = content_type
    return m.get_param(name)


def _decode_body(req):
    kind = req.content_type.split(";", 1)[0].strip().lower()
    if kind == "multipart/form-data":
        boundary = _content_type_param(req.content_type, "boundary")
        if boundary:
            req.parts = parse_multipart(req.body, boundary.encode("latin-1"))
            req.fields = [(p["name"], p["value"]) for p in req.parts if p["filename"] is None]
    elif kind == "application/json":
        req.json_text = req.body.decode("utf-8", "replace")
    elif kind == "application/x-www-form-urlencoded":
        req.fields = urllib.parse.parse_qsl(req.body.decode("utf-8", "replace"), keep_blank_values=True)


_PARAM = re.compile(r';\s*([A-Za-z0-9_*-]+)\s*=\s*(?:"((?:[^"\\]|\\.)*)"|([^;\s]*))')


def _disposition(value):
    params = {}
    for m in _PARAM.finditer(value):
        params[m.group(1).lower()] = m.group(2) if m.group(2) is not None else m.group(3)
    return params


def parse_multipart(body, boundary):
    """The parts of a multipart body in order; each with its name, file name
    (None for a text part), headers (lower-case names), the bytes on the wire
    and, for text parts, the decoded value."""
    parts = []
    delimiter = b"\r\n--" + boundary
    segments = (b"\r\n" + body).split(delimiter)
    for segment in segments[1:]:
        if segment.startswith(b"--"):
            break
        eol = segment.find(b"\r\n")
        if eol < 0:
            continue
        segment = segment[eol + 2:]
        if segment.startswith(b"\r\n"):
            head, content = b"", segment[2:]
        else:
            head, _, content = segment.partition(b"\r\n\r\n")
        headers = {}
        for line in head.decode("latin-1").split("\r\n"):
            name, colon, value = line.partition(":")
            if colon:
                headers[name.strip().lower()] = value.strip()
        params = _disposition(headers.get("content-disposition", ""))
        part = {
            "name": params.get("name", ""),
            "filename": params.get("filename"),
            "headers": headers,
            "content": content,
        }
        if part["filename"] is None:
            part["value"] = _decode_text(content, headers)
        parts.append(part)
    return parts


def _decode_text(content, headers):
    encoding = headers.get("content-transfer-encoding", "").strip().lower()
    if encoding == "quoted-printable":
        raw = binascii.a2b_qp(content)
    elif encoding == "base64":
        raw = base64.b64decode(content)
    else:
        raw = content
    charset = _content_type_param(headers.get("content-type", "text/plain"), "charset") or "utf-8"
    try:
        return raw.decode(charset, "replace")
    except LookupError:
        return raw.decode("utf-8", "replace")
