#!/usr/bin/env bash
# Writes the test certificates under certs/ (committed; run again only to
# replace them): a CA the tests trust, a server certificate it signs for
# 127.0.0.1, one it signs for another host, and a self-signed one nobody
# trusts. All keys are test-only; the certificates are valid from 2000 to
# 2126, so a machine's clock does not matter.
set -euo pipefail
cd "$(dirname "$0")/certs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }

# issue NAME SUBJECT EXTENSIONS SIGNER: a certificate for NAME.key, signed by
# the SIGNER's key (its own key when SIGNER is "self").
issue() {
  local name=$1 subject=$2 extensions=$3 signer=$4
  touch "$work/index.txt"
  cat > "$work/ca.cnf" <<CNF
[ca]
default_ca = test
[test]
database = $work/index.txt
new_certs_dir = $work
serial = $work/serial
default_md = sha256
policy = anything
unique_subject = no
[anything]
commonName = supplied
[ext]
$(printf '%b' "$extensions")
CNF
  [ -f "$work/serial" ] || echo 1000 > "$work/serial"
  openssl req -new -key "$name.key" -subj "$subject" -out "$work/$name.csr"
  local signing=(-cert "$signer.pem" -keyfile "$signer.key")
  [ "$signer" = self ] && signing=(-selfsign -keyfile "$name.key")
  openssl ca -batch -config "$work/ca.cnf" "${signing[@]}" -in "$work/$name.csr" -notext -out "$name.pem" \
    -startdate 20000101000000Z -enddate 21260101000000Z -extensions ext 2>/dev/null
}

key ca.key
issue ca "/CN=Swatter test CA" 'basicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\nsubjectKeyIdentifier=hash' self
server_ext='basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nauthorityKeyIdentifier=keyid'
key server.key
issue server "/CN=server" "$server_ext\nsubjectAltName=IP:127.0.0.1,DNS:localhost" ca
key wrong_host.key
issue wrong_host "/CN=wrong_host" "$server_ext\nsubjectAltName=DNS:config.other.example" ca
key self_signed.key
issue self_signed "/CN=127.0.0.1" 'basicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1' self
rm ca.key  # nothing more is signed with it
