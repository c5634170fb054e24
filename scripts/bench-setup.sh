#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the benchmarks compare against and nothing builds or tests with: entr, the
# baseline of bench_instant's change-to-launch latency. Safe to run again. A failure leaves the
# benchmarks to print their own figures alone.
set -uo pipefail

packages=(entr)

source "$(dirname "$0")/install-packages.sh"
if ! install_missing_packages "${packages[@]}"; then
  echo "bench-setup: could not install ${packages[*]}; the benchmarks go on without them" >&2
fi
exit 0
