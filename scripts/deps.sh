#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing. Run as root or with sudo.
# `deps.sh web` adds the browser build's: emscripten, and Chromium with npm for its test.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config libsdl2-dev libsqlite3-dev nlohmann-json3-dev libutf8proc-dev
      libstb-dev zlib1g-dev fonts-dejavu-core libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri libgtest-dev libgmock-dev libbenchmark-dev)
# `deps.sh fuzz` adds clang and its libFuzzer for the fuzz preset.
[ "${1:-}" = "fuzz" ] && pkgs+=(clang libclang-rt-dev)
if [ "${1:-}" = "web" ]; then
  pkgs+=(emscripten chromium)
  # A Node.js from elsewhere often brings its own npm, which Debian's npm package conflicts with.
  command -v npm >/dev/null 2>&1 || pkgs+=(npm)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
