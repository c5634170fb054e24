#!/usr/bin/env bash
# Installs what the benchmarks compare against and nothing builds or tests with: entr, the
# baseline of bench_instant's change-to-launch latency. Safe to run again. A failure leaves the
# benchmarks to print their own figures alone.
set -uo pipefail

packages=(entr)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing for the benchmarks: ${missing[*]}"
if ! { $sudo apt-get update -qq &&
       DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
         "${missing[@]}"; }; then
  echo "bench-setup: could not install ${missing[*]}; the benchmarks go on without them" >&2
fi
exit 0
