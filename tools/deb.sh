#!/bin/sh
# Builds the Debian package in build-deb/ (never beside the checkout): a copy of the
# project's files there, dpkg-buildpackage on it (the tests run during the build),
# then a check that the package holds what `cmake --install` puts under a prefix.
#
#   tools/deb.sh [OUT]   OUT defaults to build-deb
set -eu

cd "$(dirname "$0")/.."
out=${1:-build-deb}
version=$(sed -n 's/^project(tallypick VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
packaged=$(dpkg-parsechangelog -l debian/changelog -S Version)
if [ "$version" != "$packaged" ]; then
  echo "tools/deb.sh: CMakeLists.txt says version $version, debian/changelog $packaged" >&2
  exit 1
fi

rm -rf "$out"
source=$out/tallypick-$version
mkdir -p "$source"
# The project's own files only: no build folders, no season folders made by make run.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$source"
else
  tar --exclude='./build*' --exclude=./season --exclude='./season-*' --exclude=./.git -cf - . | tar -xf - -C "$source"
fi

(cd "$source" && dpkg-buildpackage --unsigned-source --unsigned-changes --build=full)

deb=$(ls "$out"/tallypick_"$version"_*.deb)
tools/check_package.sh "$deb" "$source"
echo "tools/deb.sh: built $deb"
