# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the set-up scripts and CI: install_missing_packages PACKAGE... installs, with
# apt-get, those of the Debian packages that are not installed yet (through sudo unless root).
# Nothing to do when all are there; otherwise apt-get's status.

# How long apt-get waits for a package lock that another apt-get or dpkg holds (on a fresh
# machine, its unattended upgrades), in seconds.
APT_LOCK_WAIT=600

# apt_get ARGUMENT...: apt-get, non-interactive, through sudo unless root, waiting for the
# package locks instead of failing on them: dpkg's through apt's own timeout, and the package
# lists' (which that timeout does not cover) by trying again until the same time has passed.
apt_get() {
  local sudo="" errors status waited=0
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  errors=$(mktemp)
  while true; do
    status=0
    $sudo env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout="$APT_LOCK_WAIT" "$@" 2> "$errors" || status=$?
    if [ "$status" -ne 0 ] && grep -q "Could not get lock" "$errors" &&
      [ "$waited" -lt "$APT_LOCK_WAIT" ]; then
      [ "$waited" -eq 0 ] && echo "Waiting for another apt-get or dpkg to finish..." >&2
      sleep 5
      waited=$((waited + 5))
      continue
    fi
    cat "$errors" >&2
    rm -f "$errors"
    return "$status"
  done
}

install_missing_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  apt_get update -qq &&
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
}
