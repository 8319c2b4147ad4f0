#!/usr/bin/env bash
# The whole self-update, as a person sees it, on a display of its own:
# Rankscout starts, finds another version on the update page, the person
# answers "Yes"; Rankscout downloads, verifies and starts the updater and
# ends; the updater downloads and verifies the new "Rankscout.exe" and puts it
# in place, the person confirms its message, and the new program starts.
# Both programs trust the key the files are signed with here.
#
# In the "tampered" case the server hands out a "Rankscout.exe" that is not the
# one its signature was made for: the updater refuses it, and the person's old
# program is started again, unchanged.
#
# usage: self_update_test.sh genuine|tampered <Rankscout.exe> <Updater.exe> <fake_web> <marker program>
#                            <update host> <sign-update> <key file>

set -u

if [ $# -ne 8 ] || { [ "$1" != genuine ] && [ "$1" != tampered ]; }; then
  echo "usage: $0 genuine|tampered <Rankscout.exe> <Updater.exe> <fake_web> <marker program> <update host> <sign-update> <key file>" >&2
  exit 2
fi
case=$1
built_rankscout=$2
built_updater=$3
fake_web=$4
marker_program=$5
update_server=$6
sign_update=$7
key_file=$8
update_host=${update_server%%:*}  # the fake web's routes name the host without a port

work=$(mktemp -d "${TMPDIR:-/tmp}/rankscout-e2e.XXXXXX")
program="$work/program folder"
# shellcheck source=../support/program_run.sh
. "$(dirname "$0")/../support/program_run.sh"

# Ends everything this run started: any program still running from this run's
# program folder (the updater and the new Rankscout are started by the
# programs, not by this script), then its own children by pid.
cleanup() {
  local pid exe
  for exe in /proc/[0-9]*/exe; do
    pid=${exe#/proc/}
    pid=${pid%/exe}
    case "$(readlink "$exe" 2>/dev/null)" in
      "$program"/*) kill "$pid" 2>/dev/null ;;
    esac
  done
  end_started
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
require_tools Xvfb xdotool

# --- the program folder, the user's folders and the update server -----------

mkdir -p "$program" "$work/web"
cp "$built_rankscout" "$program/Rankscout.exe"
chmod 750 "$program/Rankscout.exe"
cp "$built_updater" "$program/Updater.exe"
cp "$built_updater" "$work/web/Updater.exe"
cp "$marker_program" "$work/web/Rankscout.exe"
"$sign_update" "$key_file" "$work/web/Updater.exe" "$work/web/Rankscout.exe" >"$work/sign.log" 2>&1 ||
  { cat "$work/sign.log" >&2; echo "FAIL: the update could not be signed" >&2; exit 1; }
if [ "$case" = tampered ]; then
  # Someone on the path adds to the program; the genuine signature goes with it.
  printf 'and something else' >>"$work/web/Rankscout.exe"
fi

cat >"$work/web/script.json" <<EOF
{"routes": [
  {"url": "$update_host/Updates/rankscout/updateme.htm",
   "body": "<html><body><p>Version: 99.9.9</p><p>A newer Rankscout.</p></body></html>"},
  {"url": "$update_host/Updates/rankscout/Updater.exe", "bodyFile": "Updater.exe",
   "headers": {"Content-Type": "application/octet-stream"}},
  {"url": "$update_host/Updates/rankscout/Updater.exe.sig", "bodyFile": "Updater.exe.sig"},
  {"url": "$update_host/Updates/rankscout/Rankscout.exe", "bodyFile": "Rankscout.exe",
   "headers": {"Content-Type": "application/octet-stream"}},
  {"url": "$update_host/Updates/rankscout/Rankscout.exe.sig", "bodyFile": "Rankscout.exe.sig"}
]}
EOF

use_fresh_user
export QT_QPA_PLATFORM=xcb

start_fake_web "$fake_web"

# --- a display of our own, which must outlive Rankscout, its last client for a
# moment, until the updater connects.

start_display

# --- the run --------------------------------------------------------------

begun=$SECONDS
"$program/Rankscout.exe" >"$work/rankscout.log" 2>&1 &
rankscout_pid=$!
started_pids+=("$rankscout_pid")

wait_for 20 has_window "Rankscout Version Update" || fail "no update offer came up"
offer=$(visible_window "Rankscout Version Update")
# The main window is shown only after the check returns, which a "Yes" never lets it do.
has_window "Hallvane, LLC" && fail "the main window is shown while the offer is open"

# Click "Yes" where it stands: (600, 1680) twips, 735 x 375, in a client area of 3720 x 2145.
eval "$(xdotool getwindowgeometry --shell "$offer")"
xdotool mousemove --window "$offer" $((WIDTH * (600 + 735 / 2) / 3720)) $((HEIGHT * (1680 + 375 / 2) / 2145)) click 1

rankscout_gone() { ! kill -0 "$rankscout_pid" 2>/dev/null; }
wait_for 20 rankscout_gone || fail "Rankscout did not end after starting the updater"
wait "$rankscout_pid"
echo "Rankscout ended with $? after $((SECONDS - begun)) s"

wait_for 20 has_window "^Rankscout$" || fail "the updater's message did not come up"
message=$(visible_window "^Rankscout$")
# There is no window manager to give it the focus, so the person's click is a focus request.
timeout 5 xdotool windowfocus --sync "$message" || fail "the updater's message did not take the focus"
xdotool key Return

server="http://$update_server/Updates/rankscout"
requested() { grep -o '"url":"[^"]*"' "$work/requests" | sed 's/^"url":"//; s/"$//'; }
expect_requests() {
  if [ "$(requested)" != "$1" ]; then
    fail "the requests were
$(requested)
instead of
$1"
  fi
}

if [ "$case" = genuine ]; then
  wait_for 10 test -s "$program/started.marker" || fail "the new Rankscout.exe did not start"
  echo "the new Rankscout.exe started after $((SECONDS - begun)) s: $(cat "$program/started.marker")"

  cmp -s "$program/Rankscout.exe" "$marker_program" || fail "Rankscout.exe was not replaced by the server's"
  [ -x "$program/Rankscout.exe" ] || fail "the new Rankscout.exe is not executable"
  grep -qx "window style 2" "$program/started.marker" || fail "the new Rankscout.exe was not started minimised with focus"
  expect_requests "$server/updateme.htm
$server/Updater.exe
$server/Updater.exe.sig
$server/Rankscout.exe
$server/Rankscout.exe.sig"
else
  # The old program comes back and, the page still naming another version, offers it again.
  wait_for 20 has_window "Rankscout Version Update" || fail "the old Rankscout.exe was not started again"
  [ -e "$program/started.marker" ] && fail "the tampered Rankscout.exe was started"
  cmp -s "$program/Rankscout.exe" "$built_rankscout" || fail "Rankscout.exe was changed"
  [ "$(stat -c %a "$program/Rankscout.exe")" = 750 ] || fail "the old Rankscout.exe lost its permissions"
  echo "the old Rankscout.exe started again after $((SECONDS - begun)) s"
  expect_requests "$server/updateme.htm
$server/Updater.exe
$server/Updater.exe.sig
$server/Rankscout.exe
$server/Rankscout.exe.sig
$server/Rankscout.exe
$server/Rankscout.exe.sig
$server/Rankscout.exe
$server/Rankscout.exe.sig
$server/updateme.htm"
fi

# --- what the run left ----------------------------------------------------

[ -e "$program/Temp.txt" ] && fail "the page dump was left behind"
leftovers=$(cd "$program" && ls | grep -v -x -e Rankscout.exe -e Updater.exe -e started.marker)
[ -z "$leftovers" ] || fail "the program folder holds more than the programs: $leftovers"

echo "PASS: requests in order:"
requested
echo "took $((SECONDS - begun)) s"
