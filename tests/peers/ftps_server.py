"""Stand-in update server for the updater's tests: FTP over TLS on
127.0.0.1 with pyftpdlib, TLS required on the control and the data
connections, one account serving one folder. Faults:
  plain  the server offers no TLS at all (a plain FTP server)
  cut    a download stops half way, though SIZE gives the whole size
Prints "READY <port>" once it listens and ends when its standard input
closes. With --log, every command's name (and PROT's argument) is appended
to that file, one per line, so a test can see what was sent in which order."""

import argparse
import io
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler, FileProducer
from pyftpdlib.servers import FTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webservice_certs  # noqa: E402


class _DataHandler(TLS_DTPHandler):
    # A client may start the data connection's handshake before it sends
    # RETR; the stock handler closes a channel that is readable before a
    # transfer starts, which would end that handshake.
    def readable(self):
        if self._ssl_accepting:
            return True
        return super().readable()


def _handler_class(base, fault, log_path):
    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            if log_path:
                entry = cmd + (" " + arg if cmd in ("PROT", "TYPE", "RETR", "SIZE") else "")
                if cmd in ("PROT", "PBSZ", "RETR", "SIZE") and hasattr(self, "_ssl_established"):
                    entry += " tls" if self._ssl_established else " plain"
                with open(log_path, "a", encoding="utf-8") as f:
                    f.write(entry + "\n")
            return super().pre_process_command(line, cmd, arg)

        def ftp_RETR(self, file):
            if fault != "cut":
                return super().ftp_RETR(file)
            with open(file, "rb") as f:
                data = f.read()
            buffer = io.BytesIO(data[: len(data) // 2])
            producer = FileProducer(buffer, self._current_type)
            self.push_dtp_data(producer, isproducer=True, file=buffer, cmd="RETR")
            return file

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--certs", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--fault", default="none", choices=["none", "plain", "cut"])
    parser.add_argument("--log", default="")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elr")
    if args.fault == "plain":
        handler = _handler_class(FTPHandler, args.fault, args.log)
    else:
        webservice_certs.ensure(args.certs)
        handler = _handler_class(TLS_FTPHandler, args.fault, args.log)
        handler.certfile = os.path.join(args.certs, "server.pem")
        handler.keyfile = os.path.join(args.certs, "server.key")
        context = handler.get_ssl_context()
        # Clients resume the control connection's session on the data
        # connection; OpenSSL refuses that without a session id context.
        context.set_session_id(b"tallyro-update")
        handler.tls_control_required = True
        handler.tls_data_required = True
        handler.dtp_handler = _DataHandler
    handler.authorizer = authorizer
    handler.banner = "stand-in update server"
    handler.passive_ports = None

    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    print("READY %d" % port, flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    main()
