#!/usr/bin/env bash
# The clean room: README's commands on a minimal Debian 12, as a newcomer runs them on
# a machine with nothing but git and make, each step timed.
#
#   tools/fresh_check.sh [OUT]   OUT defaults to build-fresh (make fresh-check)
#
# What is downloaded is kept between runs in FRESH_CACHE (OUT/cache by default): the
# root debootstrap --variant=minbase makes, the .debs apt and debootstrap fetch (an
# apt archive, bound on each root's /var/cache/apt/archives) and npm's cache (on
# /root/.npm). The archive is first offered this machine's own .debs (FRESH_SEED=0
# does without), so a run downloads only what neither has. Each run unpacks the root
# afresh, with this machine's apt sources and CA certificates, so that apt and npm
# reach the registries this machine reaches. The project's commit HEAD is cloned into
# it (what is not committed is not tried), and in it:
#   - git and make, the only set-up README takes for granted;
#   - make run by a user who is not root: it stops at once with the command to run;
#   - make run as root: it installs the run group itself, builds the program and starts
#     it in tmux, through its title to the main menu, and leaves;
#   - make test (it installs the test group), make deb (the deb group);
#   - the package on a second bare root: installed with apt, tallypick --version, and
#     a season made from the installed one, started to its main menu, as README says;
#   - make web-test (it installs the web group), the browser tests required to run;
#   - make test by a user who is not root, in a clone of their own.
# On the second root, before the package, apt also says what each group would bring
# to a bare machine. Logs, the screens and the times are in OUT/logs/. The two roots
# (some 5 GB) are removed once every step has passed, kept with FRESH_KEEP=1 or when
# a step failed. However the run ends, nothing stays mounted or running in them: each
# root's mounts are made in a mount namespace of its own.
#
# Needs root (chroot), debootstrap and tmux (tools/packages.sh install fresh). JOBS
# (2 by default) is passed to each make; FRESH_SUITE and FRESH_MIRROR choose another
# Debian release and mirror than bookworm and this machine's.
set -euo pipefail

# Entering a root: a mount namespace of its own, private, so that no mount made in it is
# ever seen outside it, and its mounts go with its last process (the clean-up below ends
# any process a step left running in a root). In it /proc, /dev and /sys, the apt
# archive and the npm cache of
# FRESH_CACHE bound on the root's /var/cache/apt/archives and /root/.npm, then a clean
# environment, as root or as the root's user "newcomer".
if [ "${1:-}" = --enter ]; then
  root=$2 user=$3 command=$4
  exec unshare --mount --propagation private --fork --kill-child -- /bin/sh -c '
    set -e
    root=$1 user=$2 term=$3 command=$4 apt_archive=$5 npm_cache=$6
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mkdir -p "$root/var/cache/apt/archives" "$root/root/.npm"
    mount --bind "$apt_archive" "$root/var/cache/apt/archives"
    mount --bind "$npm_cache" "$root/root/.npm"
    set +e
    path=/usr/local/bin:/usr/bin:/bin
    if [ "$user" = root ]; then
      exec chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
        TERM="$term" PATH=/usr/local/sbin:/usr/sbin:/sbin:$path /bin/bash -c "cd && $command"
    fi
    exec chroot "$root" /usr/bin/setpriv --reuid="$user" --regid="$user" --init-groups \
      /usr/bin/env -i HOME="/home/$user" USER="$user" LOGNAME="$user" SHELL=/bin/bash \
      TERM="$term" PATH=$path /bin/bash -c "cd && $command"
  ' sh "$root" "$user" "${TERM:-screen}" "$command" "$FRESH_APT_ARCHIVE" "$FRESH_NPM_CACHE"
fi

cd "$(dirname "$0")/.."
project=$PWD
self=$project/tools/fresh_check.sh
out=$(realpath -m "${1:-build-fresh}")
suite=${FRESH_SUITE:-bookworm}
jobs=${JOBS:-2}
user=newcomer

if [ "$(id -u)" != 0 ]; then
  echo "tools/fresh_check.sh: debootstrap and chroot need root" >&2
  exit 1
fi
for tool in debootstrap unshare chroot tmux git dpkg; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "tools/fresh_check.sh: $tool is missing (tools/packages.sh install fresh)" >&2
    exit 1
  fi
done

# The Debian mirror of this machine's apt sources (the first that is not the security one).
mirror_of_this_machine() {
  {
    cat /etc/apt/sources.list 2>/dev/null | awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { print $i; break } }'
    cat /etc/apt/sources.list.d/*.list 2>/dev/null | awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { print $i; break } }'
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '$1 == "URIs:" { for (i = 2; i <= NF; i++) print $i }'
  } | grep -v security | grep '/debian/*$' | head -n 1
}
mirror=${FRESH_MIRROR:-$(mirror_of_this_machine)}
mirror=${mirror:-http://deb.debian.org/debian}

arch=$(dpkg --print-architecture)
cache_dir=$(realpath -m "${FRESH_CACHE:-$out/cache}")
cache=$cache_dir/$suite-minbase-$arch.tar
export FRESH_APT_ARCHIVE=$cache_dir/apt-archives FRESH_NPM_CACHE=$cache_dir/npm
logs=$out/logs
bundle=$out/tallypick.bundle
root_a=$out/root-a
root_b=$out/root-b
socket=fresh-check-$$

# The mounts under OUT, as this mount namespace sees them (none, since each root's are
# made in a namespace of its own; looked at all the same before anything is removed).
mounts_under() {
  findmnt -rn -o TARGET | awk -v out="$out/" 'index($0 "/", out) == 1' | sort -r
}

# The processes whose root is in one of the roots: what a step left running.
processes_in_roots() {
  local dir found
  for dir in /proc/[0-9]*; do
    found=$(readlink "$dir/root" 2>/dev/null) || continue
    case $found in "$root_a" | "$root_a"/* | "$root_b" | "$root_b"/*) echo "${dir#/proc/}" ;; esac
  done
}

# However the run ends (a failed step, Ctrl-C, a kill): the tmux server and what runs
# in it, then any process still in a root, then any mount left under OUT.
clean_up() {
  local pids target
  tmux -L "$socket" kill-server >/dev/null 2>&1 || true
  pids=$(processes_in_roots)
  if [ -n "$pids" ]; then
    echo "tools/fresh_check.sh: ending what was left running in the roots:" $pids >&2
    kill -KILL $pids 2>/dev/null || true
  fi
  for target in $(mounts_under); do
    echo "tools/fresh_check.sh: unmounting $target" >&2
    umount -R -l "$target" 2>/dev/null || true
  done
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# rm -rf through a mount on a root's /dev would empty this machine's /dev.
remove_root() {
  if [ -n "$(mounts_under)" ]; then
    echo "tools/fresh_check.sh: not removing $1, something is mounted under $out:" $(mounts_under) >&2
    return 1
  fi
  rm -rf "$1"
}

mkdir -p "$cache_dir" "$FRESH_APT_ARCHIVE/partial" "$FRESH_NPM_CACHE"
rm -rf "$logs"
remove_root "$root_a"
remove_root "$root_b"
mkdir -p "$logs"

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "tools/fresh_check.sh: the work tree has changes that are not committed: the clean room tries HEAD, $(git rev-parse --short HEAD), without them"
fi

# --- the steps, each timed and logged -------------------------------------------------

step_count=0
step_names=()
step_seconds=()
step_logs=()
run_started=$SECONDS

summary() {
  local i line
  {
    echo
    printf '%-64s %7s  %s\n' "step" "seconds" "packages installed (of them named, pulled in; fetched of the archives' size; disk)"
    for i in "${!step_names[@]}"; do
      line=$(packages_in "${step_logs[$i]}")
      printf '%-64s %7s  %s\n' "${step_names[$i]}" "${step_seconds[$i]}" "$line"
    done
    printf '%-64s %7s\n' "in all" "$((SECONDS - run_started))"
    echo
    echo "The longest steps:"
    for i in "${!step_names[@]}"; do
      printf '%s\t%s\n' "${step_seconds[$i]}" "${step_names[$i]}"
    done | sort -t "$(printf '\t')" -k1,1nr | head -n 4 | awk -F '\t' '{ printf "  %5d s  %s\n", $1, $2 }'
    if [ -f "$logs/groups.txt" ]; then
      echo
      echo "What each group brings to a bare $suite (apt, without recommends; the archives' size"
      echo "whatever the cache holds):"
      cat "$logs/groups.txt"
    fi
    echo
    echo "The cache, $cache_dir: $(du -sh "$cache_dir" 2>/dev/null | cut -f1)," \
      "of it $(find "$FRESH_APT_ARCHIVE" -maxdepth 1 -name '*.deb' | wc -l) .debs"
  } | tee "$logs/times.txt"
}

# apt-get's own lines, added up: new packages (those tools/packages.sh named and those
# pulled in with them, when it named them), what was fetched of how much (apt takes the
# rest from its archive), the disk it took.
packages_in() {
  awk '
    function bytes(text, w) {
      split(text, w, " ")
      gsub(/,/, "", w[1])
      return w[1] * (w[2] == "kB" ? 1e3 : w[2] == "MB" ? 1e6 : w[2] == "GB" ? 1e9 : 1)
    }
    / newly installed, / { count += $(index($0, "upgraded,") ? 3 : 1) }
    /^tools\/packages.sh: installing the [0-9]+ missing packages/ { named += $4; said = 1 }
    /^Need to get / {
      text = substr($0, 13); sub(/ of archives.*/, "", text)
      if (index(text, "/")) { fetched += bytes(substr(text, 1, index(text, "/") - 1)); size += bytes(substr(text, index(text, "/") + 1)) }
      else { fetched += bytes(text); size += bytes(text) }
    }
    /^After this operation, .* additional disk space/ { disk += bytes(substr($0, 22)) }
    END {
      if (!count) exit
      printf "%d", count
      if (said) printf " (%d, %d)", named, count - named
      printf "; %.0f MB of %.0f MB; %.0f MB", fetched / 1e6, size / 1e6, disk / 1e6
    }
  ' "$1"
}

# step NAME COMMAND...: runs it with its output in a log of its own, in a subshell that
# stops at its first failing command, and stops the clean room at the first step that
# fails, showing the end of its log.
step() {
  local name=$1
  shift
  step_count=$((step_count + 1))
  local log
  log=$logs/$(printf '%02d' "$step_count")-$(echo "$name" | tr -cs 'a-zA-Z0-9' '-' | sed 's/-$//' | cut -c1-50).log
  echo "== $name"
  local started=$SECONDS status
  set +e
  (
    set -e
    "$@"
  ) >"$log" 2>&1
  status=$?
  set -e
  step_names+=("$name")
  step_seconds+=("$((SECONDS - started))")
  step_logs+=("$log")
  if [ "$status" != 0 ]; then
    tail -n 40 "$log"
    echo "tools/fresh_check.sh: '$name' failed (status $status); its log: $log" >&2
    summary
    exit 1
  fi
  echo "   $((SECONDS - started)) s $(packages_in "$log")"
}

enter() { "$self" --enter "$@"; }

# --- the roots ---------------------------------------------------------------------------

# This machine's own apt archive, offered to the roots: its .debs are linked (copied
# where that fails) into FRESH_CACHE's archive, those it has not yet. This is safe:
# apt and debootstrap check every .deb they take from an archive against the hash in
# the lists they fetched, and fetch it anew when it differs or is another version.
seed_apt_archive() {
  local deb offered=0
  for deb in /var/cache/apt/archives/*.deb; do
    [ -f "$deb" ] || continue
    [ -e "$FRESH_APT_ARCHIVE/${deb##*/}" ] && continue
    ln "$deb" "$FRESH_APT_ARCHIVE/" 2>/dev/null || cp "$deb" "$FRESH_APT_ARCHIVE/"
    offered=$((offered + 1))
  done
  echo "$offered .debs of this machine's /var/cache/apt/archives offered to the roots"
}

make_cache() {
  local made=$cache_dir/root.new
  rm -rf "$made"
  debootstrap --variant=minbase --cache-dir="$FRESH_APT_ARCHIVE" "$suite" "$made" "$mirror"
  tar -C "$made" -cf "$cache.new" .
  mv "$cache.new" "$cache"
  rm -rf "$made"
}

# A bare root from the cache, set up to reach what this machine reaches: its apt
# sources (and the keys they name), the Acquire settings apt uses for them, its name
# servers and its CA certificates (kept by update-ca-certificates once ca-certificates
# is installed, from /usr/local/share/ca-certificates/).
new_root() {
  local root=$1 file key
  remove_root "$root"
  mkdir -p "$root"
  tar -C "$root" -xf "$cache"
  rm -f "$root/etc/apt/sources.list"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    mkdir -p "$root$(dirname "$file")"
    cp "$file" "$root$file"
    for key in $(sed -n 's/.*[Ss]igned-[Bb]y[:=] *\([^] ]*\).*/\1/p' "$file"); do
      if [ -f "$key" ] && [ ! -f "$root$key" ]; then mkdir -p "$root$(dirname "$key")" && cp "$key" "$root$key"; fi
    done
  done
  apt-config dump | grep -E '^Acquire::(https?::Proxy|Check-Valid-Until|Check-Date) ' >"$root/etc/apt/apt.conf.d/90this-machine" || true
  # apt-get keeps what it downloads unless told otherwise; apt, and anything set on this
  # machine, are told to keep it too: the archive is FRESH_CACHE's, bound in by --enter.
  printf '%s\n' 'APT::Keep-Downloaded-Packages "true";' 'Binary::apt::APT::Keep-Downloaded-Packages "true";' \
    >"$root/etc/apt/apt.conf.d/90fresh-check-keep-debs"
  # dpkg syncs every file it unpacks, which in a root thrown away at the end buys
  # nothing and can take much of an install's time.
  echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/90fresh-check-unsafe-io"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  cp /etc/hosts "$root/etc/hosts"
  if [ -f /etc/ssl/certs/ca-certificates.crt ]; then
    mkdir -p "$root/usr/local/share/ca-certificates" "$root/etc/ssl/certs"
    cp /etc/ssl/certs/ca-certificates.crt "$root/usr/local/share/ca-certificates/this-machine.crt"
    cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/ca-certificates.crt"
  fi
  chroot "$root" useradd --create-home --shell /bin/bash "$user"
}

# --- a program in tmux, read from its screen ----------------------------------------

# on_screen NAME ROOT USER COMMAND: starts COMMAND in the root in an 80x25 tmux pane,
# waits for the title, a key to the main menu, Esc and Y to leave, and the command's
# end with status 0 (written to NAME.status as it ends); the pane's output goes to
# NAME.pane, the menu to NAME.screen.
on_screen() {
  local name=$1 root=$2 who=$3 command=$4
  local pane_log=$logs/$name.pane status_file=$logs/$name.status
  rm -f "$status_file"
  tmux -L "$socket" -f /dev/null new-session -d -s "$name" -x 80 -y 25 "sleep 86400"
  tmux -L "$socket" set-option -t "$name" remain-on-exit on
  tmux -L "$socket" respawn-pane -k -t "$name" \
    "$(printf '%q ' sh -c '"$0" --enter "$1" "$2" "$3"; echo $? >"$4"' "$self" "$root" "$who" "$command" "$status_file")"
  tmux -L "$socket" pipe-pane -t "$name" "cat >>$(printf '%q' "$pane_log")"
  wait_for "$name" "PRESS ANY KEY TO CONTINUE..." 3600
  tmux -L "$socket" send-keys -t "$name" x
  wait_for "$name" "PRESS 'ESC' TO EXIT" 60
  tmux -L "$socket" capture-pane -p -t "$name" >"$logs/$name.screen"
  cat "$logs/$name.screen"
  grep -q 'MAIN MENU' "$logs/$name.screen"
  tmux -L "$socket" send-keys -t "$name" Escape
  wait_for "$name" "EXIT? (Y/N)" 60
  tmux -L "$socket" send-keys -t "$name" Y
  local waited=0
  until [ -s "$status_file" ]; do
    sleep 1
    waited=$((waited + 1))
    if [ "$waited" -gt 60 ]; then echo "the command did not end after the exit prompt"; return 1; fi
  done
  tmux -L "$socket" capture-pane -p -t "$name"
  local status
  status=$(cat "$status_file")
  tmux -L "$socket" kill-session -t "$name"
  # What apt and tools/packages.sh said, from the pane's output.
  tr -d '\r' <"$pane_log" | grep -a -E 'newly installed|^Need to get|^After this operation|^tools/packages.sh' || true
  echo "the command ended with status $status"
  [ "$status" = 0 ]
}

# wait_for SESSION TEXT SECONDS: until the pane shows TEXT; fails when its command
# ended first or the time is up, showing the pane.
wait_for() {
  local name=$1 text=$2 limit=$3 waited=0
  until tmux -L "$socket" capture-pane -p -t "$name" | grep -qF -- "$text"; do
    if [ -s "$logs/$name.status" ] || [ "$waited" -ge "$limit" ]; then
      echo "the screen never showed '$text':"
      tmux -L "$socket" capture-pane -p -t "$name" -S -60
      tmux -L "$socket" kill-session -t "$name"
      return 1
    fi
    sleep 1
    waited=$((waited + 1))
  done
}

# --- what each step does -------------------------------------------------------------

get_git_and_make() {
  enter "$root_a" root "apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends git make"
}

clone_both() {
  cp "$bundle" "$root_a/tmp/tallypick.bundle"
  chmod 644 "$root_a/tmp/tallypick.bundle"
  local who
  for who in root "$user"; do
    enter "$root_a" "$who" "git -c advice.detachedHead=false clone /tmp/tallypick.bundle tallypick && git -C tallypick log --oneline -1"
  done
}

# Not root, nothing installed: make run stops at once, telling the one command to run,
# with sudo only where there is sudo (a minimal Debian has none).
bare_make_run_as_user() {
  local said status=0
  said=$(enter "$root_a" "$user" "cd tallypick && make run JOBS=$jobs" 2>&1) || status=$?
  echo "$said"
  if [ "$status" = 0 ]; then echo "make run did not stop"; return 1; fi
  if ! echo "$said" | grep -q 'apt-get install --no-install-recommends'; then echo "no apt-get line"; return 1; fi
  if ! enter "$root_a" root "command -v sudo" >/dev/null && echo "$said" | grep -q sudo; then
    echo "sudo named where there is none"
    return 1
  fi
  if echo "$said" | grep -q -e '^cmake ' -e '^-- '; then echo "make run went on to the build"; return 1; fi
}

make_test_as_root() { enter "$root_a" root "cd tallypick && make test JOBS=$jobs"; }

# dpkg-buildpackage builds with JOBS processes too.
make_deb_as_root() {
  enter "$root_a" root "cd tallypick && DEB_BUILD_OPTIONS=parallel=$jobs make deb JOBS=$jobs && ls -l build-deb/*.deb"
}

group_sizes() {
  cp "$project/tools/packages.sh" "$root_b/tmp/packages.sh"
  local group
  local group named present
  printf '  %-6s %s\n' group "packages (named, pulled in); fetched of the archives' size; disk" >"$logs/groups.txt"
  for group in run test deb web dev fresh all; do
    enter "$root_b" root "apt-get install --no-install-recommends --assume-no \$(sh /tmp/packages.sh list $group) 2>&1 || true" >"$logs/group-$group.apt"
    # Those named that a bare root has already are not new.
    named=$(sh "$project/tools/packages.sh" list "$group" | wc -l)
    present=$(grep -c 'is already the newest version' "$logs/group-$group.apt" || true)
    echo "tools/packages.sh: installing the $((named - present)) missing packages of $group" >>"$logs/group-$group.apt"
    printf '  %-6s %s\n' "$group" "$(packages_in "$logs/group-$group.apt")" >>"$logs/groups.txt"
  done
  cat "$logs/groups.txt"
}

update_bare_root() { enter "$root_b" root "apt-get update"; }

install_package() {
  local deb
  deb=$(ls "$root_a"/root/tallypick/build-deb/tallypick_*_"$arch".deb)
  cp "$deb" "$root_b/tmp/"
  enter "$root_b" root "DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends /tmp/$(basename "$deb")"
}

installed_version() { enter "$root_b" "$user" "command -v tallypick && tallypick --version"; }

make_web_test_as_root() { enter "$root_a" root "cd tallypick && WEB_TESTS_REQUIRED=1 make web-test JOBS=$jobs"; }

make_test_as_user() { enter "$root_a" "$user" "cd tallypick && make test JOBS=$jobs"; }

# --- the run -------------------------------------------------------------------------------

git -C "$project" bundle create "$bundle" HEAD 2>/dev/null
echo "tools/fresh_check.sh: $suite ($arch) from $mirror, the project at $(git rev-parse --short HEAD), logs in $logs"

if [ "${FRESH_SEED:-1}" != 0 ]; then
  step "the apt archive: this machine's .debs offered" seed_apt_archive
fi
if [ -f "$cache" ]; then
  echo "== a minimal $suite root: $cache (kept from an earlier run)"
else
  step "a minimal $suite root (debootstrap --variant=minbase)" make_cache
fi
step "root A: the bare root unpacked" new_root "$root_a"
step "root A: git and make" get_git_and_make
step "root A: the project cloned, by root and by $user" clone_both
step "root A: make run by $user, nothing installed" bare_make_run_as_user
step "root A: make run (run group, build, to the main menu)" on_screen make-run "$root_a" root "cd tallypick && make run JOBS=$jobs"
step "root A: make test (test group, build, tests)" make_test_as_root
step "root A: make deb (deb group, package build with its tests)" make_deb_as_root
step "root B: the bare root unpacked" new_root "$root_b"
step "root B: apt-get update" update_bare_root
step "root B: what each group brings (apt, not installed)" group_sizes
step "root B: the package installed with apt" install_package
step "root B: tallypick --version" installed_version
step "root B: a season from the installed one, to the main menu" on_screen installed "$root_b" "$user" \
  "mkdir ~/football && cp /usr/share/tallypick/seasons/1992/* ~/football && cd ~/football && tallypick"
step "root A: make web-test (web group, page, unit and browser tests)" make_web_test_as_root
step "root A: make test by $user" make_test_as_user
summary
if [ -z "${FRESH_KEEP:-}" ]; then remove_root "$root_a" && remove_root "$root_b"; fi
echo "tools/fresh_check.sh: every step passed"
