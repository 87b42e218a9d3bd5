#!/usr/bin/python3
# An FTP server for the transfer tests on the loopback interface (Debian's python3-pyftpdlib).
# Arguments: root directory, user, password, and optionally certificate and key (PEM) for explicit
# TLS, which is then required on the control and the data connection. With the environment variable
# ORV_FTP_OHNE_GROESSE set, its listings give every file the size -1. Prints the port, then serves
# until it is ended.
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer

wurzel, benutzer, passwort = sys.argv[1:4]
autorisierer = DummyAuthorizer()
autorisierer.add_user(benutzer, passwort, wurzel, perm="elradfmwMT")
if len(sys.argv) > 5:
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler as Handler
    from OpenSSL import SSL
    # The data connections resume the control connection's TLS session, as libcurl (and most
    # servers) do: the context needs a session id context and the server's session cache for it.
    kontext = SSL.Context(SSL.TLSv1_2_METHOD)
    kontext.use_certificate_chain_file(sys.argv[4])
    kontext.use_privatekey_file(sys.argv[5])
    kontext.set_session_id(b"orv-lohn-test")
    kontext.set_session_cache_mode(SSL.SESS_CACHE_SERVER)
    Handler.ssl_context = kontext
    Handler.tls_control_required = True
    Handler.tls_data_required = True

    class Datenverbindung(TLS_DTPHandler):
        # pyftpdlib closes a data connection that has something to read before its transfer
        # command; a TLS client begins its handshake right after connecting, so the connection
        # stays readable while the handshake runs.
        def readable(self):
            return self._ssl_accepting or super().readable()

    Handler.dtp_handler = Datenverbindung
else:
    from pyftpdlib.handlers import FTPHandler as Handler
Handler.authorizer = autorisierer
import os
if os.environ.get("ORV_FTP_OHNE_GROESSE"):
    # A server whose listing gives no size: every file is listed with "size=-1".
    import re
    from pyftpdlib.filesystems import AbstractedFS

    class OhneGroesse(AbstractedFS):
        def format_mlsx(self, *args, **kwargs):
            for zeile in super().format_mlsx(*args, **kwargs):
                yield re.sub(rb"(^|;)size=\d+;", rb"\1size=-1;", zeile)

    Handler.abstracted_fs = OhneGroesse
# Longer than 75 characters: pyftpdlib sends it as a reply of two lines ("220-..." and "220 ").
Handler.banner = "Testserver der Uebertragungen von Orv-Lohn auf der Loopback-Schnittstelle, bereit."
Handler.permit_foreign_addresses = True
import logging
logging.basicConfig(level=logging.CRITICAL)
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
