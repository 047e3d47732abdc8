#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when they are all present.
#   scripts/setup.sh        what make run and make test need
#   scripts/setup.sh fuzz   and clang, for make fuzz
set -euo pipefail
packages=(cmake ninja-build g++ make libfmt-dev nlohmann-json3-dev libboost-dev tcl-dev tcl8.6
          libgtest-dev libgmock-dev libbenchmark-dev lld clang-format python3)
if [ "${1:-}" = "fuzz" ]; then packages+=(clang); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
