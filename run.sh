#!/usr/bin/env bash
# Installs what is missing, builds, and starts glass-beacon. "./run.sh library" starts moon-scrolls,
# with the stand-in server beside it unless --settings is given. Further arguments go to the app.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

edition=glass-beacon
if [[ ${1:-} == library ]]; then
    edition=moon-scrolls
    shift
fi

"$root/scripts/install-packages.sh" build
[[ -f $root/build/build.ninja ]] || cmake -S "$root" --preset release -DMOON_TESTS=OFF --log-level=WARNING
cmake --build "$root/build" --target glass-beacon moon-scrolls stand-in-server

if [[ $edition == moon-scrolls && " $* " != *" --settings"[\ =]* ]]; then
    # This process becomes the app, and the server is told to end with it, however it ends.
    exec {server}< <(exec setpriv --pdeathsig TERM "$root/build/stand-in-server")
    # Once it listens, the server names its settings. If its port is taken, it has said so.
    if read -r -u "$server" settings; then set -- --settings "$settings" "$@"; fi
fi

exec "$root/build/$edition" "$@"
