#!/usr/bin/env bash
# Installs what is missing, builds and runs all tests. --sanitize does it under ASan and UBSan.
# Further arguments go to ctest, for instance: ./test.sh -R Storage
set -euo pipefail
cd "$(dirname "$0")"

preset=release
if [[ ${1:-} == --sanitize ]]; then
    preset=sanitize
    shift
fi

scripts/install-packages.sh build test
cmake --preset "$preset" -DMOON_TESTS=ON --log-level=WARNING
cmake --build --preset "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "$@"
