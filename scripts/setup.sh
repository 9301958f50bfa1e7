#!/usr/bin/env bash
# Installs the Debian packages that are missing, by use:
#   setup.sh game   what building and running the game needs (scripts/play.sh)
#   setup.sh test   that and what the tests and CI need (scripts/test.sh)
set -euo pipefail

use=${1:-game}
packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  nlohmann-json3-dev
  fonts-nanum fonts-dejavu-core
)
case "$use" in
  game) ;;
  test)
    packages+=(
      libgtest-dev libgmock-dev libbenchmark-dev  # unit tests and benchmarks
      xvfb xauth                                  # the window tests run under a virtual display
      clang-14 libclang-rt-14-dev                 # the fuzz target (scripts/test.d/fuzz_nrbf.sh)
      lld                                         # links the large sanitizer binaries in less memory
      ccache                                      # a second run compiles from the cache (scripts/compiler_cache.sh)
      python3                                     # scripts/test.d/skeletons_generated.sh
      gnuplot-nox                                 # the balance report's charts (docs/balance.md)
      chrony                                      # see below
      mono-runtime mono-mcs                       # a real BinaryFormatter (scripts/test.d/binaryformatter_peer.sh)
      strace                                      # the order of a save's system calls (tests/data/save_write_order.sh)
    )
    ;;
  *)
    echo "setup: unknown use '$use' (game or test)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: the $use packages are present"
  exit 0
fi

if [[ " ${missing[*]} " == *" chrony "* ]]; then
  # The network-time tests start a chronyd of their own on loopback as a real time server (they
  # skip without it); on Debian the package also takes over from systemd-timesyncd.
  echo "setup: chrony is for the network-time tests; on Debian it replaces systemd-timesyncd as the time service"
fi
echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "setup: done"
