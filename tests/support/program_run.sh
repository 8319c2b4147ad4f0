# Shell helpers for the tests that run the built or installed programs as a
# person would. Source it after setting `work`, the test's own temporary
# folder; the sourcing script owns its cleanup and ends the pids in
# `started_pids`.

started_pids=()

# Says what went wrong, with the end of every log in the work folder, and ends the test.
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] || continue
    echo "--- $(basename "$log")" >&2
    tail -n 40 "$log" >&2
  done
  exit 1
}

# Ends the test when any of the named programs is not installed.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing; scripts/install-deps installs it"
  done
}

# Ends what the test started, newest first, and waits for each.
end_started() {
  local i pid
  for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
    kill "${started_pids[i]}" 2>/dev/null
  done
  for pid in "${started_pids[@]}"; do
    wait "$pid" 2>/dev/null
  done
}

# Polls `condition` (a command) every 0.2 s for at most `seconds`.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 5))
  while ((tries-- > 0)); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# The id of the one visible window whose name matches the pattern; empty when none.
visible_window() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

has_window() { [ -n "$(visible_window "$1")" ]; }

# An X display of the test's own: Xvfb picks a free display number and tells
# it; DISPLAY is set to it. -noreset keeps it up between two programs when one
# ends before the next connects.
start_display() {
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
  started_pids+=($!)
  wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$work/display")"
}

# The fake web as its own process, serving the routes of "$work/web/script.json"
# and logging each request to "$work/requests"; http_proxy is set to it.
start_fake_web() {
  local program=$1
  "$program" "$work/web/script.json" --log "$work/requests" >"$work/web.port" 2>"$work/fake_web.log" &
  started_pids+=($!)
  wait_for 10 test -s "$work/web.port" || fail "the fake web did not start"
  export http_proxy="http://127.0.0.1:$(head -n 1 "$work/web.port")"
}

# Fresh, empty XDG folders under the work folder, as a user whose agreements
# were accepted in an earlier run, so no first-start dialog comes up; no proxy
# but the one the test names in http_proxy.
use_fresh_user() {
  mkdir -p "$work/config/rankscout" "$work/cache" "$work/data" "$work/etc-xdg" "$work/runtime"
  chmod 700 "$work/runtime"
  cat >"$work/config/rankscout/rankscout.conf" <<'CONF'
[Agreements]
TermsAccepted=true
LicenseAccepted=true
CONF
  export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
  export XDG_CONFIG_DIRS="$work/etc-xdg" XDG_RUNTIME_DIR="$work/runtime"
  unset https_proxy HTTPS_PROXY all_proxy ALL_PROXY no_proxy NO_PROXY HTTP_PROXY WAYLAND_DISPLAY
}
