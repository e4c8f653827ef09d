#!/usr/bin/env bash
# What CI runs beyond the tests, kept short: the same battles in the release and the sanitizer
# build, a small soak under ASan+UBSan and each fuzz target for a few seconds. All three share the
# fuzz preset's one build (clang, ASan+UBSan).
#   scripts/sanitizer-checks.sh   (longer: SPINWARD_SOAK_BATTLES, SPINWARD_FUZZ_SECONDS)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/compare-builds.sh "1 2" 8
./scripts/soak.sh "${SPINWARD_SOAK_BATTLES:-30}"
./scripts/fuzz.sh "${SPINWARD_FUZZ_SECONDS:-5}"
