#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan+UBSan) and runs every target from its seed corpus
# in tests/fuzz/<target>/, one after the other:
#   scripts/fuzz.sh [SECONDS] [TARGET...]   seconds per target (default 10, or SPINWARD_FUZZ_SECONDS)
# Inputs that find new paths go to build/fuzz/corpus/<target>/ (kept between runs), a failing input
# to build/fuzz/findings/. Prints each target's executions; exits 1 when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${SPINWARD_FUZZ_SECONDS:-10}}
shift || true
./scripts/deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=($(ls tests/fuzz/ | grep -v '\.cpp$'))
mkdir -p build/fuzz/findings
status=0
for t in "${targets[@]}"; do
    corpus=build/fuzz/corpus/$t
    mkdir -p "$corpus"
    log=build/fuzz/$t.log
    # A battle takes a while; every other target checks thousands of inputs a second.
    if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=120 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix=build/fuzz/findings/"$t"- "$corpus" "tests/fuzz/$t" >"$log" 2>&1; then
        result=ok
    else
        result=FAILED
        status=1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $t: $result, $runs executions in ${seconds}s, corpus $(ls "$corpus" | wc -l) files (log: $log)"
    [ $result = ok ] || grep -m3 -E 'ERROR|runtime error|SUMMARY' "$log" || true
done
exit $status
