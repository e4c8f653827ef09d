#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
export SPINWARD_WERROR=${SPINWARD_WERROR:-OFF}
cmake --preset release >/dev/null
cmake --build --preset release
bin=build/release/spinward
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the bot plays one battle headless instead ($bin --help lists the commands)."
  exec "$bin" sim --battles 1 "$@"
fi
exec "$bin" "$@"
