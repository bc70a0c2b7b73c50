#!/usr/bin/env bash
# Installs what is missing, builds, and starts glass-beacon. "./run.sh library" starts moon-scrolls.
# Further arguments go to the app.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

edition=glass-beacon
if [[ ${1:-} == library ]]; then
    edition=moon-scrolls
    shift
fi

"$root/scripts/install-packages.sh" build
[[ -f $root/build/build.ninja ]] || cmake -S "$root" --preset release -DMOON_TESTS=OFF --log-level=WARNING
cmake --build "$root/build" --target glass-beacon moon-scrolls

exec "$root/build/$edition" "$@"
