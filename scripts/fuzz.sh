#!/usr/bin/env bash
# Fuzzes one target under ASan and UBSan: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options]
# The targets are the folders of tests/fuzz/inputs. The corpus and the findings stay in build-fuzz/runs.
set -euo pipefail
cd "$(dirname "$0")/.."

target=${1:?Name a target: $(ls -m tests/fuzz/inputs)}
seconds=${2:-600}
run=build-fuzz/runs/$target

scripts/install-packages.sh build test fuzz
cmake --preset fuzz --log-level=WARNING
cmake --build --preset fuzz

mkdir -p "$run/corpus"
export UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
# Leaks are reported at the end: looking for them after each input would halve the speed.
exec build-fuzz/fuzzer --target="$target" -max_total_time="$seconds" -detect_leaks=0 -max_len=6000 \
    -timeout=60 -rss_limit_mb=3000 -artifact_prefix="$run/" -print_final_stats=1 "${@:3}" \
    "$run/corpus" "tests/fuzz/inputs/$target"
