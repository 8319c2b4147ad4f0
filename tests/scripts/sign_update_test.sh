#!/bin/sh
# scripts/sign-update as a distributor uses it: a new key pair, its private
# half for the owner alone; signatures that openssl verifies with the printed
# public key, for each file and no other.
#
# usage: sign_update_test.sh <sign-update>
set -u
sign_update=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/sign-update-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

public=$("$sign_update" --new-key "$work/update.pem" 2>"$work/err") || fail "--new-key failed: $(cat "$work/err")"
[ "$(stat -c %a "$work/update.pem")" = 600 ] || fail "the private key is not mode 600"
printf '%s' "$public" | grep -Eqx '[A-Za-z0-9+/]{43}=' || fail "the public key is not base64 of 32 bytes: $public"
"$sign_update" --new-key "$work/update.pem" 2>/dev/null && fail "an existing key was made anew"

printf 'the updater' >"$work/Updater.exe"
printf 'the main program' >"$work/Rankscout.exe"
"$sign_update" "$work/update.pem" "$work/Updater.exe" "$work/Rankscout.exe" >/dev/null || fail "signing failed"

# The public key as openssl reads it: the fixed DER prefix of an Ed25519 key, then the 32 bytes.
{ printf '\060\052\060\005\006\003\053\145\160\003\041\000'; printf '%s' "$public" | openssl base64 -d -A; } \
  | openssl pkey -pubin -inform DER -out "$work/public.pem" || fail "the printed public key is no Ed25519 key"
verifies() {  # verifies <file> <signature file>
  openssl base64 -d -A -in "$2" >"$work/signature.bin" &&
    [ "$(wc -c <"$work/signature.bin")" -eq 64 ] &&
    openssl pkeyutl -verify -rawin -pubin -inkey "$work/public.pem" -in "$1" -sigfile "$work/signature.bin" >/dev/null 2>&1
}
for file in Updater.exe Rankscout.exe; do
  verifies "$work/$file" "$work/$file.sig" || fail "the signature of $file does not verify"
done
verifies "$work/Updater.exe" "$work/Rankscout.exe.sig" && fail "a signature verifies another file"
"$sign_update" "$work/update.pem" "$work/missing.exe" 2>/dev/null && fail "a missing file was signed"
echo "PASS"
