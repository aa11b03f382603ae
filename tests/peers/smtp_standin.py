#!/usr/bin/python3
"""A stand-in mail server on 127.0.0.1 for the tests and `make serve`.

Modes:
  starttls     STARTTLS offered and required before AUTH, MAIL and DATA
  implicit     TLS from the first byte (smtps)
  no-starttls  plain SMTP that never offers STARTTLS; it would take a login
               and a message in the clear, so a test can see none came

AUTH PLAIN and LOGIN succeed only for the --user and --password given.
Every command received is appended to <dir>/commands.jsonl (its name,
whether TLS was up, and for AUTH the user tried); every message accepted is
parsed with Python's own email package and written to
<dir>/messages/<n>.json before the server answers 250.

Prints one JSON line when ready: {"port", "ca_file", "dir"}. With
--exit-with-stdin it ends when its standard input closes.
"""

import argparse
import asyncio
import email
import email.policy
import json
import os
import ssl
import sys
import threading

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webservice_certs  # noqa: E402


class Recorder:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0
        self.lock = threading.Lock()
        os.makedirs(os.path.join(folder, "messages"), exist_ok=True)

    def command(self, name, tls, **extra):
        line = dict(name=name, tls=tls, **extra)
        with self.lock, open(os.path.join(self.folder, "commands.jsonl"), "a", encoding="utf-8") as f:
            f.write(json.dumps(line) + "\n")

    def message(self, record):
        with self.lock:
            self.count += 1
            path = os.path.join(self.folder, "messages", "%04d.json" % self.count)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(record, f)
        os.replace(path + ".tmp", path)


class Handler:
    def __init__(self, recorder):
        self.recorder = recorder

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        parsed = email.message_from_bytes(raw, policy=email.policy.default)
        body = parsed.get_body(preferencelist=("plain",))
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": list(envelope.rcpt_tos),
            "from": str(parsed.get("From", "")),
            "to": str(parsed.get("To", "")),
            "to_addresses": [a.addr_spec for a in parsed["To"].addresses] if parsed["To"] else [],
            "to_names": [a.display_name for a in parsed["To"].addresses] if parsed["To"] else [],
            "subject": str(parsed.get("Subject", "")),
            "header_names": list(parsed.keys()),
            "body": body.get_content().replace("\r\n", "\n") if body is not None else "",
            "raw": raw.decode("utf-8", "replace"),
            "auth_user": session.auth_data.login.decode("utf-8", "replace")
            if isinstance(session.auth_data, LoginPassword) else "",
            "tls": server.tls_up(),
        }
        self.recorder.message(record)
        return "250 OK"


def make_protocol(args, recorder, tls_context):
    implicit = args.mode == "implicit"

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == args.user.encode()
              and auth_data.password == args.password.encode())
        recorder.command("AUTH-RESULT", server.tls_up(), mechanism=mechanism,
                         user=auth_data.login.decode("utf-8", "replace") if isinstance(auth_data, LoginPassword) else "",
                         ok=ok)
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)

    class RecordingSMTP(SMTP):
        def tls_up(self):
            return implicit or self._tls_protocol is not None

        async def smtp_EHLO(self, arg):
            recorder.command("EHLO", self.tls_up())
            return await super().smtp_EHLO(arg)

        async def smtp_HELO(self, arg):
            recorder.command("HELO", self.tls_up())
            return await super().smtp_HELO(arg)

        async def smtp_STARTTLS(self, arg):
            recorder.command("STARTTLS", self.tls_up())
            return await super().smtp_STARTTLS(arg)

        async def smtp_AUTH(self, arg):
            recorder.command("AUTH", self.tls_up(), mechanism=(arg or "").split(" ")[0].upper())
            return await super().smtp_AUTH(arg)

        async def smtp_MAIL(self, arg):
            recorder.command("MAIL", self.tls_up())
            return await super().smtp_MAIL(arg)

        async def smtp_RCPT(self, arg):
            recorder.command("RCPT", self.tls_up())
            return await super().smtp_RCPT(arg)

        async def smtp_DATA(self, arg):
            recorder.command("DATA", self.tls_up())
            return await super().smtp_DATA(arg)

    def factory():
        return RecordingSMTP(
            Handler(recorder),
            hostname="standin.test",
            tls_context=tls_context if args.mode == "starttls" else None,
            require_starttls=args.mode == "starttls",
            auth_required=args.mode != "no-starttls",
            # Implicit TLS is TLS already; the plain mode takes a login in the
            # clear on purpose, to show whether a client sends one.
            auth_require_tls=args.mode == "starttls",
            authenticator=authenticator,
            auth_exclude_mechanism=["CRAM-MD5"],
        )

    return factory


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--certs", required=True)
    parser.add_argument("--mode", choices=["starttls", "implicit", "no-starttls"], default="starttls")
    parser.add_argument("--user", default="suggestions@standin.test")
    parser.add_argument("--password", default="mail-secret")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--exit-with-stdin", action="store_true")
    args = parser.parse_args()

    webservice_certs.ensure(args.certs)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(args.certs, "server.pem"), os.path.join(args.certs, "server.key"))

    recorder = Recorder(args.dir)
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(
        make_protocol(args, recorder, context), host="127.0.0.1", port=args.port,
        ssl=context if args.mode == "implicit" else None))
    port = server.sockets[0].getsockname()[1]
    print(json.dumps({"port": port, "ca_file": os.path.join(args.certs, "ca.pem"), "dir": args.dir}), flush=True)

    if args.exit_with_stdin:
        def watch():
            sys.stdin.read()
            loop.call_soon_threadsafe(loop.stop)
        threading.Thread(target=watch, daemon=True).start()
    try:
        loop.run_forever()
    except KeyboardInterrupt:
        pass
    server.close()


if __name__ == "__main__":
    main()
