#!/usr/bin/env bash
# Installs the build into a temporary prefix with `cmake --install` and checks
# the tree as the desktop and a person meet it: both programs in the private
# program folder, the launcher that starts the main program up to its main
# window, the command line program beside it, a menu entry and metadata that validate, the icon in every size, and
# windows that the desktop matches to the menu entry.
#
# usage: install_tree_test.sh <build dir> <app id>

set -u

if [ $# -ne 2 ]; then
  echo "usage: $0 <build dir> <app id>" >&2
  exit 2
fi
build=$1
app_id=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/rankscout-install.XXXXXX")
prefix="$work/install root/usr"
# shellcheck source=../support/program_run.sh
. "$(dirname "$0")/../support/program_run.sh"
trap 'end_started; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM

require_tools desktop-file-validate appstreamcli identify Xvfb xdotool xprop

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed"

# --- the programs and the launcher ------------------------------------------

programs=$(cd "$prefix/lib/rankscout" && ls)
[ "$programs" = "Rankscout.exe
Updater.exe" ] || fail "lib/rankscout holds
$programs
instead of Rankscout.exe and Updater.exe"
for program in Rankscout.exe Updater.exe; do
  [ -f "$prefix/lib/rankscout/$program" ] && [ -x "$prefix/lib/rankscout/$program" ] ||
    fail "lib/rankscout/$program is not an executable file"
done
[ "$(readlink -f "$prefix/bin/rankscout")" = "$(readlink -f "$prefix/lib/rankscout/Rankscout.exe")" ] ||
  fail "bin/rankscout does not lead to lib/rankscout/Rankscout.exe"
# The command line program stands beside the launcher and runs without a display.
engines=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/rankscout-cli" --list-engines 2>&1)
[ "$(wc -l <<<"$engines")" -eq 85 ] && grep -qx "Google" <<<"$engines" ||
  fail "bin/rankscout-cli --list-engines did not list the 85 engines: $engines"

# --- the menu entry, the metadata, the icons, the manual page, the licence --

desktop="$prefix/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" >"$work/desktop-file-validate.log" 2>&1 ||
  fail "desktop-file-validate rejects $app_id.desktop"
[ -s "$work/desktop-file-validate.log" ] && fail "desktop-file-validate warns about $app_id.desktop"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Exec)" = "rankscout" ] || fail "the menu entry starts '$(entry Exec)', not the launcher"
[ "$(entry Icon)" = "$app_id" ] || fail "the menu entry's icon is '$(entry Icon)', not $app_id"

appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/appstreamcli.log" 2>&1 ||
  fail "appstreamcli rejects $app_id.metainfo.xml"

for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$icon" ] || fail "there is no ${size}x${size} icon"
  found=$(identify -format '%m %wx%h' "$icon" 2>&1)
  [ "$found" = "PNG ${size}x${size}" ] || fail "the ${size}x${size} icon is $found"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "there is no scalable icon"

for page in rankscout rankscout-cli; do
  gzip -t "$prefix/share/man/man1/$page.1.gz" 2>/dev/null || fail "there is no compressed manual page $page(1)"
done
grep -q "END-USER LICENSE AGREEMENT" "$prefix/share/doc/rankscout/copyright" 2>/dev/null ||
  fail "the licence is not in share/doc/rankscout/copyright"

# --- the launcher starts the main program up to its main window -------------

use_fresh_user
# The update check at start finds no server, at once: nothing listens on port 1.
export http_proxy="http://127.0.0.1:1"

# Offscreen: the window is seen through Qt's own painting log, which names
# each top-level window it paints; the main window is painted once shown.
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.widgets.painting=true" \
  "$prefix/bin/rankscout" >"$work/offscreen.log" 2>&1 &
launched=$!
started_pids+=("$launched")
main_window_painted() { grep -q "of frmMainForm(" "$work/offscreen.log"; }
wait_for 60 main_window_painted || fail "started by the launcher offscreen, Rankscout showed no main window"
[ "$(readlink "/proc/$launched/exe")" = "$(readlink -f "$prefix/lib/rankscout/Rankscout.exe")" ] ||
  fail "the launcher did not start the installed Rankscout.exe"
kill "$launched"
wait "$launched" 2>/dev/null
: >"$work/offscreen.log"  # too long to show when a later check fails

# On a display: the desktop finds the menu entry of a window by its class
# (StartupWMClass) and shows the icon the window carries.
start_display
QT_QPA_PLATFORM=xcb "$prefix/bin/rankscout" >"$work/rankscout.log" 2>&1 &
started_pids+=($!)
wait_for 60 has_window "Hallvane, LLC" || fail "started by the launcher on a display, Rankscout showed no main window"
window=$(visible_window "Hallvane, LLC")
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p')
[ -n "$class" ] && [ "$class" = "$(entry StartupWMClass)" ] ||
  fail "the main window's class is '$class', the menu entry's StartupWMClass '$(entry StartupWMClass)'"
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)')
# Qt hands X every size up to 128 x 128.
for size in 16 32 48 64 128; do
  grep -qx "Icon ($size x $size)" <<<"$icons" || fail "the main window carries no ${size}x${size} icon, only: $icons"
done

echo "PASS: installed into $prefix; the launcher reached the main window, class $class, with its icon"
