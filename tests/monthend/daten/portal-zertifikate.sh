#!/bin/sh
# Makes the certificates of the local portal stand-in of the upload tests (PortaluploadTest):
#   portal-ca.pem                          the test authority the client is told to trust
#   portal-localhost.pem/.key              signed by it, for "localhost" and 127.0.0.1
#   portal-anderer.pem/.key                signed by it, for another host name only
#   portal-fremd.pem/.key                  self-signed for localhost: an unknown authority
# They are valid for 100 years; to renew them run this script in tests/monthend/daten and commit
# the new files.
set -e
tage=36500
openssl req -x509 -newkey rsa:2048 -nodes -keyout portal-ca.key -out portal-ca.pem -days $tage \
  -subj "/CN=Orv Testautoritaet" -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=keyCertSign,cRLSign"
zertifikat() {
  name=$1; san=$2
  openssl req -newkey rsa:2048 -nodes -keyout portal-$name.key -out portal-$name.csr -subj "/CN=$3"
  printf "subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n" "$san" > portal-$name.ext
  openssl x509 -req -in portal-$name.csr -CA portal-ca.pem -CAkey portal-ca.key -CAcreateserial \
    -out portal-$name.pem -days $tage -extfile portal-$name.ext
  rm -f portal-$name.csr portal-$name.ext
}
zertifikat localhost "DNS:localhost,IP:127.0.0.1" localhost
zertifikat anderer "DNS:anderer.example" anderer.example
openssl req -x509 -newkey rsa:2048 -nodes -keyout portal-fremd.key -out portal-fremd.pem -days $tage \
  -subj "/CN=localhost" -addext "subjectAltName=DNS:localhost,IP:127.0.0.1"
rm -f portal-ca.key portal-ca.srl
