"""A real SMTP server for the client's tests.

Listens on three loopback ports (plain, STARTTLS offered, implicit TLS) and prints them on one line.
Each received message is written to the output folder as N.envelope.json, N.eml and N.summary.json,
the summary made by Python's email package; with "-" as the folder every message is accepted unread
(the benchmark's sink). Recipients whose local part begins with "refused-4" or "refused-5" are refused
with a 450 or a 550 reply. With the id of the process that started it as fourth argument, the server ends with
that process, however it ends.
"""
import asyncio
import ctypes
import email
import email.policy
import hashlib
import json
import logging
import os
import signal
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

USER = b"mailer"
PASSWORD = b"s3cret-Pa55"


class Handler:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        # Chosen addresses are refused: "refused-4..." for now, "refused-5..." for good.
        local = address.split("@", 1)[0]
        if local.startswith("refused-4"):
            return "450 4.2.1 Mailbox busy"
        if local.startswith("refused-5"):
            return "550 5.1.1 No such mailbox"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.folder == "-":
            return "250 2.0.0 Message accepted"
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        raw = envelope.original_content
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        body = msg.get_body(preferencelist=("plain",))
        summary = {
            "subject": str(msg["subject"]),
            "from": addresses(msg, "from"),
            "to": addresses(msg, "to"),
            "cc": addresses(msg, "cc"),
            "bcc": addresses(msg, "bcc"),
            "date": str(msg["date"] or ""),
            "message_id": str(msg["message-id"] or ""),
            "body": body.get_content() if body is not None else None,
            "attachments": [
                {"name": part.get_filename(),
                 "sha256": hashlib.sha256(part.get_payload(decode=True)).hexdigest()}
                for part in msg.iter_attachments()
            ],
            "defects": [str(d) for part in msg.walk() for d in part.defects],
        }
        envelope_data = {"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
                         "tls": server.transport.get_extra_info("ssl_object") is not None, "authenticated": bool(session.authenticated)}
        with open(base + ".eml", "wb") as f:
            f.write(raw)
        with open(base + ".envelope.json", "w") as f:
            json.dump(envelope_data, f)
        # The summary last and renamed into place: its presence means the message is complete.
        with open(base + ".summary.tmp", "w") as f:
            json.dump(summary, f, ensure_ascii=False)
        os.rename(base + ".summary.tmp", base + ".summary.json")
        return "250 2.0.0 Message accepted"


def addresses(msg, name):
    header = msg[name]
    return [[a.display_name, a.addr_spec] for a in header.addresses] if header is not None else []


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == USER and auth_data.password == PASSWORD
    return AuthResult(success=ok)


def bind_to_parent(loop, parent):
    """Ends the server with its parent: a crashed or killed test would otherwise leave it running, holding the
    test's output open. The kernel's parent-death signal, and the end of standard input (the parent's pipe)
    where that signal is not to be had."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass
    # The parent may have ended before the signal was asked for.
    if os.getppid() != parent:
        sys.exit(1)

    def read():
        try:
            data = os.read(sys.stdin.fileno(), 4096)
        except OSError:
            data = b""
        if not data:
            loop.stop()

    loop.add_reader(sys.stdin.fileno(), read)


def main():
    # aiosmtpd's own deprecation notes are not the tests' concern.
    warnings.simplefilter("ignore", DeprecationWarning)
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    folder, certificate, key = sys.argv[1], sys.argv[2], sys.argv[3]
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(certificate, key)
    handler = Handler(folder)
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    if len(sys.argv) > 4:
        bind_to_parent(loop, int(sys.argv[4]))

    def factory(**kwargs):
        return lambda: SMTP(handler, hostname="judge.local", authenticator=authenticator, auth_required=False,
                            **kwargs)

    servers = [
        loop.run_until_complete(loop.create_server(factory(auth_require_tls=False), "127.0.0.1", 0)),
        loop.run_until_complete(loop.create_server(
            factory(tls_context=context, auth_require_tls=True), "127.0.0.1", 0)),
        loop.run_until_complete(loop.create_server(factory(auth_require_tls=False), "127.0.0.1", 0, ssl=context)),
    ]
    print(" ".join(str(s.sockets[0].getsockname()[1]) for s in servers), flush=True)
    loop.run_forever()


if __name__ == "__main__":
    main()
