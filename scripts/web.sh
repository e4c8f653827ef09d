#!/usr/bin/env bash
# The browser build: installs what is missing (emscripten), builds the web preset and serves the
# page. Prints the URL, and the LAN URL a phone on the same network can open.
#   scripts/web.sh [--port N] [--build-only]
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "web.sh: --port needs a number" >&2; exit 2; }; port=$2; shift 2 ;;
    --build-only) serve=0; shift ;;
    -h|--help) sed -n '2,4p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown option $1 (--port N, --build-only)" >&2; exit 2 ;;
  esac
done
./scripts/deps.sh web
export SPINWARD_WERROR=${SPINWARD_WERROR:-OFF}
cmake --preset web >/dev/null
cmake --build --preset web
[ $serve -eq 1 ] || exit 0
echo "Spinward in a browser: http://localhost:$port/"
lan=$(hostname -I 2>/dev/null | awk '{print $1}')
# Browsers allow offline play (the service worker) only on localhost or https; over the LAN the
# page plays but needs the network.
[ -n "$lan" ] && echo "On a phone on the same network: http://$lan:$port/"
exec node tests/web/serve.mjs build/web/page "$port" 0.0.0.0
