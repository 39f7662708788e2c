#!/usr/bin/env bash
# sign-sample.sh LIBRARY FOLDER: signs a copy of the library under a new root, whose keys are thrown away.
set -euo pipefail
keys=$(mktemp -d)
trap 'rm -rf "$keys"' EXIT
cd "$keys"

new_certificate() { openssl req -x509 -newkey rsa:2048 -nodes -days 3650 "$@" 2>/dev/null; }
new_certificate -subj "/CN=Tocsin test root" -keyout root.key -out root.pem
new_certificate -subj "/CN=Tocsin test signer" -keyout signer.key -out signer.pem -CA root.pem -CAkey root.key \
    -addext basicConstraints=CA:FALSE -addext extendedKeyUsage=codeSigning
osslsigncode sign -h sha256 -certs signer.pem -ac root.pem -key signer.key -in "$1" -out signed.dll >/dev/null

openssl x509 -in root.pem -outform DER -out "$2/signed-root.cer"
cp signed.dll "$2/signed.dll"
