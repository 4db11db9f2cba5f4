"""A real SMTP server for the tests: mail_server.py FOLDER SECURITY CERTIFICATE USER PASSWORD.

It prints its port and serves until its input ends. Each mail is decoded by Python's own parser, and is in FOLDER as a
JSON file before the client is told that it was accepted. Recipients at refused.example do not exist, and a mail to
silent.example is never answered.
"""
import asyncio
import base64
import email.policy
import json
import pathlib
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

folder, security, certificate, user, password = sys.argv[1:]


class Handler:
    count = 0

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.endswith("@refused.example"):
            return "550 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if envelope.rcpt_tos[0].endswith("@silent.example"):
            await asyncio.Event().wait()
        mail = email.message_from_bytes(envelope.content, policy=email.policy.default)
        files = list(mail.iter_attachments())
        self.count += 1
        pathlib.Path(folder, f"{self.count:06}.json").write_text(json.dumps({
            "sender": envelope.mail_from,
            "recipients": envelope.rcpt_tos,
            "headers": mail.keys(),
            "subject": str(mail["subject"]),
            "body": mail.get_body().get_content().replace("\r\n", "\n"),
            "fileNames": [file.get_filename() for file in files],
            "files": [base64.b64encode(file.get_payload(decode=True)).decode() for file in files],
            "encrypted": server.transport.get_extra_info("ssl_object") is not None,
            "loggedIn": bool(session.authenticated),
        }))
        return "250 OK"


def authenticate(server, session, envelope, mechanism, login):
    return AuthResult(success=(login.login.decode(), login.password.decode()) == (user, password), handled=False)


async def serve():
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    if security != "none":
        tls.load_cert_chain(certificate)
    handler = Handler()
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(handler, hostname="localhost", tls_context=tls if security == "starttls" else None,
                     authenticator=authenticate, auth_require_tls=False),
        "127.0.0.1", 465 if security == "tls" else 0, ssl=tls if security == "tls" else None)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)


asyncio.run(serve())
