#!/usr/bin/python3
# An FTP server for the transfer tests on the loopback interface (Debian's python3-pyftpdlib).
# Arguments: root directory, user, password, and optionally certificate and key (PEM) for explicit
# TLS, which is then required on the control and the data connection. Prints the port, then serves
# until it is ended.
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer

wurzel, benutzer, passwort = sys.argv[1:4]
autorisierer = DummyAuthorizer()
autorisierer.add_user(benutzer, passwort, wurzel, perm="elradfmwMT")
if len(sys.argv) > 5:
    from pyftpdlib.handlers import TLS_FTPHandler as Handler
    Handler.certfile = sys.argv[4]
    Handler.keyfile = sys.argv[5]
    Handler.tls_control_required = True
    Handler.tls_data_required = True
    # pyftpdlib cannot resume a TLS 1.3 session on the data connection (the client's resumption
    # is answered with a reset): the stand-in speaks TLS 1.2.
    from OpenSSL import SSL
    Handler.ssl_protocol = SSL.TLSv1_2_METHOD
else:
    from pyftpdlib.handlers import FTPHandler as Handler
Handler.authorizer = autorisierer
# Longer than 75 characters: pyftpdlib sends it as a reply of two lines ("220-..." and "220 ").
Handler.banner = "Testserver der Uebertragungen von Orv-Lohn auf der Loopback-Schnittstelle, bereit."
Handler.permit_foreign_addresses = True
import logging
logging.basicConfig(level=logging.CRITICAL)
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
