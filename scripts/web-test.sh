#!/usr/bin/env bash
# The browser build and its test in a real browser: installs what is missing (emscripten,
# Chromium, the test's npm client), builds the web preset and plays the page headless.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh web
if [ "${CI:-}" = "true" ]; then export SPINWARD_WERROR=ON; else export SPINWARD_WERROR=${SPINWARD_WERROR:-OFF}; fi
cmake --preset web >/dev/null
cmake --build --preset web
# The text tests on the browser's Unicode (the same JS engine as Chromium's), where they were built.
[ ! -f build/web/tests_web_text.js ] || node build/web/tests_web_text.js
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
npm test
