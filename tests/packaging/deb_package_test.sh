#!/usr/bin/env bash
# Builds the .deb from the build with CPack and checks it with dpkg-deb: its
# name, its control fields (Depends computed from the programs' libraries)
# and every file it installs, with owner and mode.
#
# usage: deb_package_test.sh <build dir> <app id> <version>
# Exits 77 (skipped) where dpkg-deb is missing.

set -u

if [ $# -ne 3 ]; then
  echo "usage: $0 <build dir> <app id> <version>" >&2
  exit 2
fi
build=$1
app_id=$2
version=$3

for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is missing (Debian's dpkg and dpkg-dev packages), so no .deb can be built or read here"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/rankscout-deb.XXXXXX")
# shellcheck source=../support/program_run.sh
. "$(dirname "$0")/../support/program_run.sh"
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
  fail "cpack -G DEB failed"
arch=$(dpkg --print-architecture)
deb="$work/out/rankscout_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no rankscout_${version}_${arch}.deb among: $(ls "$work/out")"

# --- control fields ---------------------------------------------------------

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = "rankscout" ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
field Maintainer | grep -Eq '^[^<>]+ <[^@<>]+@[^@<>]+>$' || fail "Maintainer '$(field Maintainer)' is no name with an address"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "Description has no long description: $description"
# The shared libraries of both programs, with their versions, as dpkg-shlibdeps found them.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6printsupport6 libxml2; do
  grep -Eq "(^|, )${library//+/\\+}(:[a-z0-9]+)? \(>= [^)]+\)" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# --- the files --------------------------------------------------------------

# "mode owner/group path" of every file and link; folders must be 755 root/root.
listing=$(dpkg-deb --contents "$deb")
bad_dirs=$(awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root")' <<<"$listing")
[ -z "$bad_dirs" ] || fail "folders not 755 root/root:
$bad_dirs"
files=$(awk '$1 !~ /^d/ { line = $1 " " $2; for (i = 6; i <= NF; i++) line = line " " $i; print line }' <<<"$listing" |
  sort -k3)
expected=$(sort -k3 <<LIST
lrwxrwxrwx root/root ./usr/bin/rankscout -> ../lib/rankscout/Rankscout.exe
-rwxr-xr-x root/root ./usr/bin/rankscout-cli
-rwxr-xr-x root/root ./usr/lib/rankscout/Rankscout.exe
-rwxr-xr-x root/root ./usr/lib/rankscout/Updater.exe
-rw-r--r-- root/root ./usr/share/applications/$app_id.desktop
-rw-r--r-- root/root ./usr/share/doc/rankscout/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/rankscout/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/64x64/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/$app_id.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/$app_id.svg
-rw-r--r-- root/root ./usr/share/man/man1/rankscout-cli.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/rankscout.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/$app_id.metainfo.xml
LIST
)
[ "$files" = "$expected" ] || fail "the package's files differ from those expected:
$(diff <(echo "$expected") <(echo "$files"))"

# The programs go in stripped: debugging information belongs in no .deb.
dpkg-deb --extract "$deb" "$work/root"
for program in lib/rankscout/Rankscout.exe lib/rankscout/Updater.exe bin/rankscout-cli; do
  readelf --section-headers "$work/root/usr/$program" | grep -q '\.debug_info' &&
    fail "$program still carries debugging information"
done

echo "PASS: $(basename "$deb"), Depends: $depends"
