#!/usr/bin/python3
# An HTTPS server for the transfer tests on the loopback interface (Python's standard library only).
# Arguments: directory to serve, certificate, key (PEM). Prints the port, then serves until ended.
import functools, http.server, ssl, sys

verzeichnis, zertifikat, schluessel = sys.argv[1:4]

class Leise(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

handler = functools.partial(Leise, directory=verzeichnis)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
kontext = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
kontext.load_cert_chain(zertifikat, schluessel)
server.socket = kontext.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
