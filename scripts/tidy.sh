#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over every source file that build/ compiles, on all
# cores. ./test.sh makes build/ and its compile_commands.json. Fails on the first kind of finding.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh lint
if [[ ! -f build/compile_commands.json ]]; then
    echo "No build/compile_commands.json: run ./test.sh first." >&2
    exit 1
fi
# GCC's warning options are unknown to clang; the counts of suppressed warnings are noise.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p build -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option "$PWD/(src|tools|bench|tests)/" \
    >"$log" 2>&1 || status=$?
grep -v -E '^([0-9]+ warnings? generated\.|Suppressed [0-9]+ warnings.*|Use -header-filter=.*|)$' "$log" || true
exit "$status"
