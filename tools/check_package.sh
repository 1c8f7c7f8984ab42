#!/bin/sh
# Checks that a built package holds exactly what `cmake --install` puts under its
# prefix, allowing for what Debian adds (the copyright and changelog) and compresses
# (the manual page and long documents).
#
#   tools/check_package.sh PACKAGE.deb SOURCE_FOLDER
set -eu

deb=$1
source=$2
build=$(ls -d "$source"/obj-* | head -n 1)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/tallypick-check.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/usr" >/dev/null
(cd "$scratch" && find usr -type f | sort) >"$scratch/installed"
dpkg-deb --fsys-tarfile "$deb" | tar -tf - | grep -v '/$' | sed 's|^\./||' |
  grep -vx 'usr/share/doc/tallypick/copyright' | grep -vx 'usr/share/doc/tallypick/changelog.gz' |
  sed 's/\.gz$//' | sort >"$scratch/packaged"

if ! cmp -s "$scratch/installed" "$scratch/packaged"; then
  echo "tools/check_package.sh: $deb does not hold what cmake --install puts in place:" >&2
  diff "$scratch/installed" "$scratch/packaged" >&2 || true
  exit 1
fi
echo "tools/check_package.sh: $deb holds the $(wc -l <"$scratch/installed") installed files"
