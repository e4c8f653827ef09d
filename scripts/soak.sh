#!/usr/bin/env bash
# Plays N bot battles under AddressSanitizer and UndefinedBehaviorSanitizer, several at a time:
#   scripts/soak.sh N [JOBS]
# Each battle is its own process with its own seed (1..N) and a fresh save, so a report names the
# seed that replays it. Builds the game of the fuzz preset first (clang, ASan+UBSan: the one
# sanitizer build that the release comparison and the fuzz targets use too). Exits 1 when any battle failed (a sanitizer report, a stuck battle or an error line);
# the failing seeds and their logs are kept in build/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:?usage: scripts/soak.sh N [JOBS]}
jobs=${2:-$(nproc)}
./scripts/deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target spinward >/dev/null
bin=build/fuzz/spinward
out=build/soak
rm -rf "$out" && mkdir -p "$out"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=99
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=98
started=$(date +%s)
seq 1 "$n" | xargs -P "$jobs" -I{} sh -c '
    dir=$(mktemp -d)
    if ! "$0" --seed {} --save-dir "$dir" sim >"$1/{}.log" 2>&1; then echo {} >>"$1/failed"; else rm -f "$1/{}.log"; fi
    rm -rf "$dir"' "$bin" "$out"
took=$(( $(date +%s) - started ))
failed=$( [ -f "$out/failed" ] && wc -l <"$out/failed" || echo 0 )
echo "soak: $n battles under ASan+UBSan in ${took}s with $jobs at a time: $failed failed"
[ "$failed" -eq 0 ] || { echo "failing seeds: $(sort -n "$out/failed" | tr '\n' ' ')"; exit 1; }
