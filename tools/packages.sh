#!/bin/sh
# The Debian packages TallyPick needs, in groups: one for each of README's commands.
# Each package is named once, in the first group that needs it; a group takes in the
# groups it builds on.
#
#   build  CMake and make, which every build of the project needs
#   run    make run: build and start the program                    (build and the rest)
#   test   make test: GoogleTest, tmux, screen and the end-to-end tests' tools (run and the rest)
#   deb    make deb: the Debian package's tools                     (test and the rest)
#   web    make web, make web-serve, make web-test, make web-bench  (build and the rest)
#   dev    make test-sanitize, make fuzz, make bench, and a locale with a decimal
#          comma for the one test that needs it                     (test and the rest)
#   fresh  make fresh-check: debootstrap for the clean room, whose screens
#          tmux reads                                               (test and the rest)
#   all    every group
#
#   tools/packages.sh list [GROUP...]      the packages of the groups (default: all)
#   tools/packages.sh missing [GROUP...]   those not installed
#   tools/packages.sh install [GROUP...]   installs those not installed: as root with
#                                          apt-get, otherwise it names the command and fails
#   tools/packages.sh need GROUP WHAT      what `make WHAT` runs first: silent when the
#                                          group is installed, else installs it as root,
#                                          else stops with the command to run
set -eu

GROUPS_OFFERED="build run test deb web dev fresh all"

# The groups a group builds on.
group_includes() {
  case "$1" in
    run | web) echo build ;;
    test) echo run ;;
    deb | dev | fresh) echo test ;;
    all) echo run test deb web dev fresh ;;
  esac
}

# The packages a group adds to those it builds on.
group_packages() {
  case "$1" in
    build) echo cmake make ;;
    run) echo g++ libncurses-dev ncurses-base ncurses-bin ;;
    # The end-to-end tests run the program in tmux and in GNU screen.
    test) echo libgtest-dev tmux screen procps util-linux ;;
    # dpkg-buildpackage takes build-essential as given; a minimal Debian has not.
    deb) echo build-essential debhelper dpkg-dev lintian ;;
    # The page's unit tests build GoogleTest from the sources in googletest; emscripten's
    # own tools, and the browser tests (playwright-core), run on node.
    web) echo emscripten googletest chromium fonts-pc nodejs npm ;;
    dev) echo clang libclang-rt-14-dev libbenchmark-dev locales ;;
    fresh) echo debootstrap ;;
  esac
}

# The locales a group needs besides its packages: DecimalNumber's test reads numbers
# in a locale whose decimal point is a comma.
group_locales() {
  case "$1" in
    dev) echo de_DE.UTF-8 ;;
  esac
}

known_group() {
  for offered in $GROUPS_OFFERED; do
    if [ "$offered" = "$1" ]; then return 0; fi
  done
  echo "tools/packages.sh: no group '$1' (the groups: $GROUPS_OFFERED)" >&2
  exit 2
}

# The groups named and every group they build on, those first (a subshell of its
# own for each call, since it calls itself).
expand_groups() (
  for group in "$@"; do
    expand_groups $(group_includes "$group")
    echo "$group"
  done
)

groups_of() {
  if [ $# = 0 ]; then set -- all; fi
  expand_groups "$@" | awk '!seen[$0]++'
}

packages_of() {
  for group in $(groups_of "$@"); do
    for package in $(group_packages "$group"); do echo "$package"; done
  done
}

locales_of() {
  for group in $(groups_of "$@"); do
    for wanted in $(group_locales "$group"); do echo "$wanted"; done
  done
}

# Node and npm also count as there when the commands are, from another source
# (NodeSource's nodejs carries its own npm and conflicts with Debian's).
command_for() {
  case "$1" in
    nodejs) echo node ;;
    npm) echo npm ;;
  esac
}

missing_packages() {
  for package in $(packages_of "$@"); do
    command=$(command_for "$package")
    if [ -n "$command" ] && command -v "$command" >/dev/null 2>&1; then continue; fi
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed' || echo "$package"
  done
}

# locale -a spells UTF-8 as utf8.
locale_present() {
  command -v locale >/dev/null 2>&1 || return 1
  spelled=$(echo "$1" | sed 's/\.UTF-8$/.utf8/')
  locale -a 2>/dev/null | grep -qx -e "$1" -e "$spelled"
}

missing_locales() {
  for wanted in $(locales_of "$@"); do
    locale_present "$wanted" || echo "$wanted"
  done
}

# Debian's locales package makes the locales /etc/locale.gen names (locale-gen).
make_locales() {
  for wanted in "$@"; do
    line="$wanted UTF-8"
    if ! grep -qx "$line" /etc/locale.gen 2>/dev/null; then
      if grep -qx "# $line" /etc/locale.gen 2>/dev/null; then
        sed -i "s/^# $line\$/$line/" /etc/locale.gen
      else
        echo "$line" >>/etc/locale.gen
      fi
    fi
  done
  echo "tools/packages.sh: making the locales $*"
  locale-gen
}

# The command a user who is not root runs: with sudo where there is sudo, otherwise
# as root. The package lists are fetched first where apt has none for these packages.
install_command() {
  as=""
  if command -v sudo >/dev/null 2>&1; then as="sudo "; fi
  line="${as}apt-get install --no-install-recommends $*"
  if ! apt-cache show --no-all-versions "$@" >/dev/null 2>&1; then
    line="${as}apt-get update && $line"
  fi
  echo "$line"
}

# As root: installs the missing packages and makes the missing locales, saying what.
install_as_root() {
  label=$1
  need=$2
  locales=$3
  if [ -n "$need" ]; then
    count=$(echo $need | wc -w)
    echo "tools/packages.sh: installing the $count missing packages of $label: $need"
    started=$(date +%s)
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $need
    echo "tools/packages.sh: installed $need with what they need in $(($(date +%s) - started)) s"
  fi
  if [ -n "$locales" ]; then make_locales $locales; fi
}

# What a user who is not root is told: the packages, then the one command to run.
tell_the_command() {
  label=$1
  need=$2
  locales=$3
  again=$4
  {
    if [ -n "$need" ]; then
      echo "tools/packages.sh: $label needs Debian packages that are not installed: $need"
    fi
    if [ -n "$locales" ]; then
      echo "tools/packages.sh: $label needs locales that are not installed: $locales"
    fi
    if command -v sudo >/dev/null 2>&1; then
      echo "run this, then $again:"
    else
      echo "run this as root, then $again:"
    fi
    if [ -n "$locales" ]; then
      # Making a locale takes more than apt-get: this script does both.
      as=""
      if command -v sudo >/dev/null 2>&1; then as="sudo "; fi
      echo "  ${as}tools/packages.sh install $groups"
    else
      echo "  $(install_command $need)"
    fi
  } >&2
}

usage() {
  echo "usage: tools/packages.sh [list | missing | install] [GROUP...]" >&2
  echo "       tools/packages.sh need GROUP WHAT" >&2
  echo "groups: $GROUPS_OFFERED" >&2
  exit 2
}

action=${1:-list}
if [ $# -gt 0 ]; then shift; fi
if [ "$action" = need ]; then
  if [ $# != 2 ]; then usage; fi
  known_group "$1"
else
  for group in "$@"; do known_group "$group"; done
fi

case "$action" in
  list)
    packages_of "$@"
    ;;
  missing)
    missing_packages "$@"
    missing_locales "$@"
    ;;
  install | need)
    if [ "$action" = need ]; then
      groups=$1
      label="make $2 (the $1 group)"
      again="make $2 again"
    else
      if [ $# = 0 ]; then set -- all; fi
      groups="$*"
      label="the group$([ $# = 1 ] || echo s) $*"
      again="tools/packages.sh install $* again"
    fi
    need=$(missing_packages $groups | tr '\n' ' ' | sed 's/ $//')
    # A locale is made from a package of its group, so it is looked at once that is there.
    locales=$(missing_locales $groups | tr '\n' ' ' | sed 's/ $//')
    if [ -z "$need" ] && [ -z "$locales" ]; then
      if [ "$action" = install ]; then echo "tools/packages.sh: every package of $label is installed"; fi
    elif [ "$(id -u)" = 0 ]; then
      install_as_root "$label" "$need" "$locales"
    else
      tell_the_command "$label" "$need" "$locales" "$again"
      exit 1
    fi
    ;;
  *)
    usage
    ;;
esac
