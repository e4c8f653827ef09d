#!/usr/bin/env bash
# Installs what is missing, builds the dev preset and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
# CI treats warnings as errors.
if [ "${CI:-}" = "true" ]; then export SPINWARD_WERROR=ON; else export SPINWARD_WERROR=${SPINWARD_WERROR:-OFF}; fi
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
