#!/usr/bin/env bash
# The Debian package of a build: cpack -G DEB makes it in a folder of its own, then its
# contents, its Depends and its desktop entry are checked, and its commands run from a
# scratch root. Exit status 77 (skipped) where the Debian packaging tools are missing.
set -euo pipefail
build=$(cd "$1" && pwd)

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() {
  echo "FAIL: $*"
  fail=1
}

if ! (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
fi
debs=("$work"/out/corvista_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single corvista_*.deb in $(ls "$work/out")"; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# Every file a desktop installation needs.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/listing"
expected=(/usr/share/applications/corvista.desktop /usr/share/mime/packages/corvista.xml
  /usr/share/icons/hicolor/scalable/apps/corvista.svg)
for command in corvista corvista-phantom corvista-export corvista-import corvista-render corvista-function corvista-pacs corvista-normals; do
  expected+=("/usr/bin/$command" "/usr/share/man/man1/$command.1.gz")
done
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/corvista.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/listing" || problem "$path is not in the package"
done
# Every command installed has its man page.
while read -r path; do
  grep -qxF "/usr/share/man/man1/$(basename "$path").1.gz" "$work/listing" || problem "no man page for $path"
done < <(grep '^/usr/bin/.' "$work/listing")

# One version everywhere: the package, the man pages and the About box say the same.
version=$(dpkg-deb -f "$deb" Version)
[ "$version" = "1.41421356" ] || problem "the package's version is $version, not 1.41421356"

# Run-time packages only: nothing of the build.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
if grep -qE '(^|[ ,|])[a-z0-9.+]+(-[a-z0-9.+]+)*-dev([ (,|]|$)' <<<"$depends"; then
  problem "Depends names a -dev package"
fi
for package in libqt6widgets6 libqt6gui6 libqt6core6 libdcmtk17 fonts-ipafont-gothic; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || problem "Depends lacks $package"
done
for package in cmake g++ googletest libgtest-dev ninja-build; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" && problem "Depends names the build tool $package"
done

# The files themselves, from a scratch root.
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/corvista.desktop" || problem "desktop-file-validate"
grep -qx 'Exec=corvista %f' "$root/usr/share/applications/corvista.desktop" || problem "the entry does not run corvista %f"
grep -qx 'Categories=Science;MedicalSoftware;' "$root/usr/share/applications/corvista.desktop" ||
  problem "the entry is not in the medical category"
grep -q '<glob pattern="\*\.d01"/>' "$root/usr/share/mime/packages/corvista.xml" || problem "no *.d01 glob"
for size in 16 22 24 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/corvista.png"
  # The PNG's IHDR: width and height, big-endian, at bytes 16 and 20.
  dims=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || problem "$png is $dims"
done
for page in "$root"/usr/share/man/man1/*.1.gz; do
  gzip -t "$page" || problem "$page is no gzip file"
  gzip -dc "$page" | grep -q '^\.TH .*1\.41421356' || problem "$(basename "$page") does not name version 1.41421356"
  if command -v groff >/dev/null; then
    warnings=$(gzip -dc "$page" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1) || true
    [ -z "$warnings" ] || problem "$(basename "$page"): $warnings"
  fi
done
# The installed commands run from where the package puts them.
for command in corvista corvista-phantom corvista-export corvista-import corvista-render corvista-function corvista-pacs corvista-normals; do
  QT_QPA_PLATFORM=offscreen "$root/usr/bin/$command" --help >"$work/help" 2>&1 || problem "$command --help: $(cat "$work/help")"
  grep -q "Usage: $command" "$work/help" || problem "$command --help prints no usage"
done

[ $fail -eq 0 ] && echo "the package holds what an installation needs"
exit $fail
