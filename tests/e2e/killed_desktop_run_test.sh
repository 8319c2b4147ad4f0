#!/usr/bin/env bash
# Rankscout killed in the middle of a run, as a power cut or the OOM killer
# would: a person types the words and the site, ticks two engines and starts
# Find Ranking on a display of its own. The first engine's pages all carry the
# site; the second engine's pages never answer. Once the first engine is in the
# history and the second is being asked, Rankscout gets SIGKILL. The history
# must still hold the first engine with its pages, and nothing of the second,
# and still be readable.
#
# usage: killed_desktop_run_test.sh <Rankscout.exe> <rankscout-cli> <fake_web>

set -u

if [ $# -ne 3 ]; then
  echo "usage: $0 <Rankscout.exe> <rankscout-cli> <fake_web>" >&2
  exit 2
fi
rankscout=$1
cli=$2
fake_web=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/rankscout-e2e.XXXXXX")
# shellcheck source=../support/program_run.sh
. "$(dirname "$0")/../support/program_run.sh"

cleanup() {
  end_started
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
require_tools Xvfb xdotool

# About (the first box) finds the site on every page at once; Alexa (the
# second) takes each request and never answers, so with "5" (six pages for
# both engines) it is still being asked for 30 s, far longer than the test needs.
mkdir -p "$work/web"
hit='<html><body><ol><li>www.shoes.example/red</li><li>WWW.EXAMPLE.COM/red</li></ol></body></html>'
cat >"$work/web/script.json" <<EOF
{"routes": [
  {"url": "search.about.com/*", "body": "$hit"},
  {"url": "www.alexa.com/*", "mode": "silent"}
]}
EOF

use_fresh_user
export QT_QPA_PLATFORM=xcb

start_fake_web "$fake_web"

start_display

"$rankscout" >"$work/rankscout.log" 2>&1 &
rankscout_pid=$!
started_pids+=("$rankscout_pid")

wait_for 20 has_window "Hallvane, LLC" || fail "the main window did not come up"
main=$(visible_window "Hallvane, LLC")
# There is no window manager to give it the focus, so the person's click is a focus request.
timeout 5 xdotool windowfocus --sync "$main" || fail "the main window did not take the focus"

# The words box has the focus; then the site, the pages box and the engine boxes in order.
xdotool type --delay 20 "red shoes"
xdotool key Tab
xdotool type --delay 20 "example.com"
xdotool key Tab ctrl+a
xdotool type --delay 20 "5"
xdotool key Tab space Tab space F5

# The kept rows as CSV, their line ends made plain.
kept_rows() {
  local text
  text=$("$cli" history --site example.com --format csv 2>>"$work/cli.log") || return 1
  printf '%s\n' "${text//$'\r'/}"
}
about_kept() { kept_rows | grep -q '^[^,]*,red shoes,example.com,About,"1,2,3,4,5,6",'; }
alexa_asked() { grep -q '"url":"http://www.alexa.com/' "$work/requests"; }

wait_for 15 about_kept || fail "About was not kept while the run went on"
wait_for 10 alexa_asked || fail "Alexa was never asked"
kept_rows | grep -q ',Alexa,' && fail "Alexa was kept before the kill, so the run was not cut in the middle"

kill -KILL "$rankscout_pid"
wait "$rankscout_pid"
status=$?
[ "$status" = 137 ] || fail "Rankscout ended with $status, not by SIGKILL"

kept=$(kept_rows) || fail "the history could not be read after the kill: $(cat "$work/cli.log")"
echo "kept after the kill:"
echo "$kept"
[ "$(echo "$kept" | wc -l)" = 2 ] || fail "the history holds other than the header and About's row"
echo "$kept" | grep -q '^[^,]*,red shoes,example.com,About,"1,2,3,4,5,6",6 of 6 pages,,$' ||
  fail "About's row is not as it finished"

echo "PASS"
