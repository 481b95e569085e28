#!/usr/bin/env bash
# Sets up sonvara on Debian 12 as root: installs the missing Debian packages,
# builds, lays out the program folder (build/program) and then either starts
# the program ("run") or runs every test ("test"). "sanitize" builds in
# build-asan with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# and runs every test there the way "test" does.
set -euo pipefail
mode=${1:-run}
case "$mode" in
  run|test|sanitize) ;;
  *) echo "usage: scripts/setup.sh run|test|sanitize" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

mapfile -t packages < <(grep -v '^\s*#' scripts/debian-packages.txt | sed '/^\s*$/d')
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build
options=()
if [ "$mode" = sanitize ]; then
  build=build-asan
  options=(-DSONVARA_SANITIZE=ON)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
./"$build"/program/sonvara-setup "$build"/program

case "$mode" in
  run)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "no display found: starting under Xvfb"
      exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/program/sonvara
    fi
    exec ./build/program/sonvara
    ;;
  test|sanitize)
    # The print tests print through a CUPS scheduler of their own, never the
    # machine's: started here in <build>/cups-test and stopped after the run.
    cups_dir="$here/$build/cups-test"
    scripts/cups-test-server.sh stop "$cups_dir" 2>/dev/null || true
    rm -rf "$cups_dir"
    scripts/cups-test-server.sh start "$cups_dir" >/dev/null
    trap '"$here/scripts/cups-test-server.sh" stop "$cups_dir"' EXIT
    export SONVARA_CUPS_DIR="$cups_dir"
    cd "$build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
    ;;
esac
