#!/usr/bin/env bash
# The same battle from the same seed in every build: plays the same seeds with the release and
# the asan preset's binaries and compares their `sim` reports byte for byte (no wall times).
#   scripts/compare-builds.sh [SEEDS] [BATTLES]   (default: seeds 1 2 3, 8 battles each)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-"1 2 3"}
battles=${2:-8}
for preset in release asan; do
    cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" --target spinward >/dev/null
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
for seed in $seeds; do
    for preset in release asan; do
        "build/$preset/spinward" --seed "$seed" sim --battles "$battles" --json "$out/$preset-$seed.raw" >/dev/null 2>&1 || true
        # Wall-clock seconds differ from run to run; everything else must not.
        sed -E 's/"wallSeconds":[0-9.eE+-]+,?//g' "$out/$preset-$seed.raw" >"$out/$preset-$seed.json"
    done
    # Two missing reports would compare equal.
    if [ ! -s "$out/release-$seed.json" ] || [ ! -s "$out/asan-$seed.json" ]; then
        echo "seed $seed: a build wrote no report"
        status=1
        continue
    fi
    if cmp -s "$out/release-$seed.json" "$out/asan-$seed.json"; then
        echo "seed $seed: release and asan reports match ($battles battles)"
    else
        echo "seed $seed: release and asan reports DIFFER"
        diff <(tr ',' '\n' <"$out/release-$seed.json") <(tr ',' '\n' <"$out/asan-$seed.json") | head -20 || true
        status=1
    fi
done
exit $status
