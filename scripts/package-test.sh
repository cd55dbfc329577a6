#!/usr/bin/env bash
# Builds the Debian package from a build folder, checks it with desktop-file-validate, appstreamcli
# and lintian, unpacks it into a fresh root and runs what it installed: tarvik-cli on the shipped
# history and tarvik through the smoke test.
#   scripts/package-test.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== package: cpack -G DEB, twice: the same tree gives the same bytes"
# Every time stamp in the package is the one of the last commit (or of the newest source file).
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || stat -c %Y "$root/CMakeLists.txt")
fi
export SOURCE_DATE_EPOCH
rm -f "$build"/tarvik_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$build"/tarvik_*.deb)
mv "$deb" "$work/first.deb"
sleep 1 # a time stamp taken from the clock would differ now
(cd "$build" && cpack -G DEB >"$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
cmp "$work/first.deb" "$deb" || { echo "package: two builds of the same tree differ"; exit 1; }
dpkg-deb --field "$deb" Package Version Depends Recommends Installed-Size
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' ||
  { echo "package: the dependencies were not computed from the binaries"; exit 1; }
! dpkg-deb --field "$deb" Depends | grep -q 'multimedia' ||
  { echo "package: the chime needs no multimedia framework"; exit 1; }

echo "== package: lintian --pedantic"
# Errors and warnings fail; the overrides the package carries say why a tag does not apply.
status=0
lintian --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v "running with root privileges" "$work/lintian.log" || true
((status == 0)) || { echo "package: lintian found errors or warnings"; exit 1; }

echo "== package: unpacked into a fresh root"
dpkg -x "$deb" "$work/root"
usr="$work/root/usr"
desktop-file-validate "$usr/share/applications/tarvik.desktop"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/com.velmora.tarvik.metainfo.xml"
for size in 16 24 32 48 64 128 256; do
  [[ -s "$usr/share/icons/hicolor/${size}x${size}/apps/tarvik.png" ]] || { echo "package: icon $size missing"; exit 1; }
done
bash -n "$usr/share/bash-completion/completions/tarvik-cli"
for page in tarvik tarvik-cli; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [[ -z "$out" ]] || { echo "package: manual page $page: $out"; exit 1; }
done

echo "== package: the installed tarvik-cli on the shipped history"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
draws=$("$usr/bin/tarvik-cli" export-csv | tail -n +2 | wc -l)
[[ "$draws" -eq 876 ]] || { echo "package: the shipped history has $draws draws, not 876"; exit 1; }
"$usr/bin/tarvik-cli" --end 2013-06-06 stats distribution | tail -1
"$usr/bin/tarvik-cli" --defaults --end 2013-06-06 compute --seed 42 | tail -1
[[ -d "$work/data/Velmora/Tarvik/land" ]] || { echo "package: no per-user folder was seeded"; exit 1; }
# The PDF module, installed in /usr/lib/tarvik/modules, is found from /usr/bin.
QT_QPA_PLATFORM=offscreen "$usr/bin/tarvik-cli" --defaults sheet --pdf "$work/sheet.pdf" 3,12,19,27,33,7 >/dev/null
[[ -s "$work/sheet.pdf" ]] || { echo "package: the installed tarvik-cli wrote no PDF"; exit 1; }

echo "== package: the installed tarvik through the smoke test"
bash "$root/tests/smoke/smoke.sh" "$usr/bin" "$build/artifacts/installed" --installed
echo "package: $(basename "$deb") is fine"
