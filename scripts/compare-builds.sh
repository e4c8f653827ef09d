#!/usr/bin/env bash
# The same battle from the same seed in every build: plays the same seeds with the release build
# (gcc) and the fuzz preset's game (clang, ASan+UBSan, whose allocator never hands a freed address
# straight back) and compares their `sim` reports byte for byte (no wall times).
#   scripts/compare-builds.sh [SEEDS] [BATTLES]   (default: seeds 1 2 3, 8 battles each)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-"1 2 3"}
battles=${2:-8}
./scripts/deps.sh fuzz
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Quiet builds, but a failed one shows what the compiler said (ninja writes it to stdout).
for preset in release fuzz; do
    if ! { cmake --preset "$preset" && cmake --build --preset "$preset" --target spinward; } >"$out/build.log" 2>&1; then
        tail -n 60 "$out/build.log"
        echo "the $preset build failed"
        exit 1
    fi
done
status=0
for seed in $seeds; do
    for preset in release fuzz; do
        "build/$preset/spinward" --seed "$seed" sim --battles "$battles" --json "$out/$preset-$seed.raw" >/dev/null 2>&1 || true
        # Wall-clock seconds differ from run to run; everything else must not.
        sed -E 's/"wallSeconds":[0-9.eE+-]+,?//g' "$out/$preset-$seed.raw" >"$out/$preset-$seed.json"
    done
    # Two missing reports would compare equal.
    if [ ! -s "$out/release-$seed.json" ] || [ ! -s "$out/fuzz-$seed.json" ]; then
        echo "seed $seed: a build wrote no report"
        status=1
        continue
    fi
    if cmp -s "$out/release-$seed.json" "$out/fuzz-$seed.json"; then
        echo "seed $seed: release and sanitizer reports match ($battles battles)"
    else
        echo "seed $seed: release and sanitizer reports DIFFER"
        diff <(tr ',' '\n' <"$out/release-$seed.json") <(tr ',' '\n' <"$out/fuzz-$seed.json") | head -20 || true
        status=1
    fi
done
exit $status
