#!/bin/sh
# The shipped programs never trust the tests' update key; the programs built
# for the end-to-end tests do, which shows the key would be found if it were there.
#
# usage: shipped_key_test.sh <tests' public key file> <Rankscout.exe> <Updater.exe> <e2e Rankscout> <e2e Updater>
set -u
key=$(cat "$1")
[ -n "$key" ] || { echo "FAIL: no test key in $1" >&2; exit 1; }
for program in "$2" "$3"; do
  grep -qaF "$key" "$program" && { echo "FAIL: $program trusts the tests' key" >&2; exit 1; }
done
for program in "$4" "$5"; do
  grep -qaF "$key" "$program" || { echo "FAIL: the tests' key is not found in $program" >&2; exit 1; }
done
echo "PASS"
