#!/usr/bin/python3
"""An SMTP relay on 127.0.0.1 for the mail tests: writes each message it takes to a folder as
JSON (envelope, logged-in user, message text). Prints "ready" once it accepts connections."""

import argparse
import json
import os
import signal
import ssl
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": session.auth_data.decode() if session.authenticated else "",
            "tls": session.ssl is not None or server.transport.get_extra_info("ssl_object") is not None,
            "data": envelope.content.decode("utf-8"),
        }
        path = os.path.join(self.folder, "%06d.json" % self.count)
        with open(path + ".part", "w", encoding="utf-8") as file:
            json.dump(record, file)
        os.rename(path + ".part", path)
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--folder", required=True)
    parser.add_argument("--user", help="require a login with this user and --password")
    parser.add_argument("--password")
    parser.add_argument("--cert", help="PEM certificate for TLS, with --key")
    parser.add_argument("--key")
    parser.add_argument("--security", choices=["none", "starttls", "tls"], default="none")
    options = parser.parse_args()

    context = None
    if options.security != "none":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(options.cert, options.key)

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = auth_data.login.decode() == options.user and auth_data.password.decode() == options.password
        return AuthResult(success=ok, handled=False, auth_data=auth_data.login)

    kwargs = {}
    if options.user:
        kwargs.update(authenticator=authenticate, auth_required=True, auth_require_tls=False)
    if options.security == "starttls":
        kwargs.update(tls_context=context, require_starttls=True)
    controller = Controller(Keeper(options.folder), hostname="127.0.0.1", port=options.port,
                            ssl_context=context if options.security == "tls" else None, **kwargs)
    controller.start()
    print("ready", flush=True)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    stop.wait()
    controller.stop()


if __name__ == "__main__":
    main()
