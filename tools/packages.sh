#!/bin/sh
# The Debian packages TallyPick needs, named in this one place: to build and test it
# (make run, make test; the end-to-end tests run it in tmux and GNU screen), for the
# sanitizer and fuzz builds and the benchmarks (make test-sanitize, make fuzz, make
# bench), to build and check its package (make deb), and for the web page and its
# browser tests (make web, make web-test: emscripten, Debian's chromium, the PC font,
# node and npm for playwright-core).
#
#   tools/packages.sh            lists the packages
#   tools/packages.sh missing    lists those not installed
#   tools/packages.sh install    installs those not installed (as root: apt-get;
#                                otherwise it names the command and fails)
set -eu

PACKAGES="
  g++ cmake make
  libncurses-dev ncurses-base ncurses-bin
  libgtest-dev libgmock-dev
  tmux screen procps util-linux
  clang libclang-rt-14-dev
  libbenchmark-dev
  debhelper dpkg-dev lintian git
  emscripten chromium fonts-pc nodejs npm
"

# Node and npm also count as there when the commands are, from another source
# (NodeSource's nodejs carries its own npm and conflicts with Debian's).
command_for() {
  case "$1" in
    nodejs) echo node ;;
    npm) echo npm ;;
  esac
}

missing() {
  for package in $PACKAGES; do
    command=$(command_for "$package")
    if [ -n "$command" ] && command -v "$command" >/dev/null 2>&1; then continue; fi
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed' || echo "$package"
  done
}

case "${1:-list}" in
  list)
    for package in $PACKAGES; do echo "$package"; done
    ;;
  missing)
    missing
    ;;
  install)
    need=$(missing | tr '\n' ' ')
    if [ -z "$need" ]; then
      echo "every package TallyPick needs is installed"
    elif [ "$(id -u)" = 0 ]; then
      apt-get update
      DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $need
    else
      echo "tools/packages.sh: missing Debian packages: $need" >&2
      echo "install them with: sudo apt-get install $need" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: tools/packages.sh [list | missing | install]" >&2
    exit 2
    ;;
esac
