"""Certificates of the stand-in web service, made once per folder with the
openssl command: a CA, the server's certificate for 127.0.0.1/localhost, and
the broken ones the TLS modes serve (another host name, expired, unknown
issuer)."""

import base64
import fcntl
import hashlib
import os
import subprocess
import tempfile

# Written last: a folder holding it has every file below.
_DONE = "certs.done"

_REQ_CONFIG = """\
[ req ]
distinguished_name = dn
prompt = no
[ dn ]
CN = {cn}
[ v3_ca ]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[ v3_server ]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = {san}
"""

_SERVER_EXT = """\
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
subjectAltName = {san}
"""

_CA_DB_CONFIG = """\
[ ca ]
default_ca = test_ca
[ test_ca ]
database = {db}/index.txt
new_certs_dir = {db}
serial = {db}/serial
default_md = sha256
policy = any_name
unique_subject = no
[ any_name ]
commonName = supplied
"""

LOCAL_SAN = "IP:127.0.0.1,DNS:localhost"
OTHER_SAN = "DNS:other-host.invalid"

# The certificate and key each TLS mode serves.
MODES = {
    "ok": ("server.pem", "server.key"),
    "wrong-host": ("wrong-host.pem", "server.key"),
    "expired": ("expired.pem", "server.key"),
    "self-signed": ("self-signed.pem", "self-signed.key"),
}


def _openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def _write(path, text):
    with open(path, "w", encoding="ascii") as f:
        f.write(text)


def _new_key_args(key):
    return ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key]


def _make(folder, work):
    p = lambda name: os.path.join(folder, name)
    w = lambda name: os.path.join(work, name)

    _write(w("ca.cnf"), _REQ_CONFIG.format(cn="Tallyro stand-in CA", san=LOCAL_SAN))
    _openssl("req", "-x509", "-config", w("ca.cnf"), "-extensions", "v3_ca", *_new_key_args(p("ca.key")),
             "-out", p("ca.pem"), "-days", "3650")

    # One key for the CA-signed server certificates.
    _write(w("server.cnf"), _REQ_CONFIG.format(cn="127.0.0.1", san=LOCAL_SAN))
    _openssl("req", "-new", "-config", w("server.cnf"), *_new_key_args(p("server.key")), "-out", w("server.csr"))

    def sign(out, san):
        _write(w("ext.cnf"), _SERVER_EXT.format(san=san))
        _openssl("x509", "-req", "-in", w("server.csr"), "-CA", p("ca.pem"), "-CAkey", p("ca.key"),
                 "-set_serial", str(int.from_bytes(os.urandom(8), "big")), "-days", "825",
                 "-sha256", "-extfile", w("ext.cnf"), "-out", p(out))

    sign("server.pem", LOCAL_SAN)
    sign("wrong-host.pem", OTHER_SAN)

    # Expired: only "openssl ca" takes explicit dates.
    db = w("ca_db")
    os.mkdir(db)
    _write(os.path.join(db, "index.txt"), "")
    _write(os.path.join(db, "serial"), "1000\n")
    _write(w("ca_db.cnf"), _CA_DB_CONFIG.format(db=db))
    _write(w("ext.cnf"), _SERVER_EXT.format(san=LOCAL_SAN))
    _openssl("ca", "-batch", "-config", w("ca_db.cnf"), "-cert", p("ca.pem"), "-keyfile", p("ca.key"),
             "-in", w("server.csr"), "-out", p("expired.pem"), "-notext",
             "-startdate", "20200101000000Z", "-enddate", "20210101000000Z", "-extfile", w("ext.cnf"))

    # Self-signed, by an issuer the CA file does not hold.
    _write(w("self.cnf"), _REQ_CONFIG.format(cn="127.0.0.1", san=LOCAL_SAN))
    _openssl("req", "-x509", "-config", w("self.cnf"), "-extensions", "v3_server",
             *_new_key_args(p("self-signed.key")), "-out", p("self-signed.pem"), "-days", "825")


def ensure(folder):
    """Makes the certificates in folder unless they are there already; a
    folder shared by servers starting at once is made by one of them."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "certs.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(os.path.join(folder, _DONE)):
            return
        with tempfile.TemporaryDirectory(dir=folder) as work:
            _make(folder, work)
        _write(os.path.join(folder, _DONE), "")


def pin(folder, key="server.key"):
    """The public-key pin of a key ("sha256//" and the base64 of the digest
    of its DER public key), as HTTPS clients take it."""
    der = subprocess.run(["openssl", "pkey", "-in", os.path.join(folder, key), "-pubout", "-outform", "DER"],
                         check=True, capture_output=True).stdout
    return "sha256//" + base64.b64encode(hashlib.sha256(der).digest()).decode("ascii")
