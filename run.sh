#!/usr/bin/env bash
# Sets the machine up, builds, and runs tocsin.exe with the given arguments. Try --help.
# "./run.sh bench" runs the benchmark instead.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
source "$ROOT/scripts/wine.sh"

[[ ${1:-} != bench ]] || exec "$ROOT/scripts/bench.sh" "${@:2}"

use_preset checked
install_packages
build stage

# Commands that run at the same time share one desk, as a suite's processes share a Windows session.
desk=$DESKS/run
export WINEPREFIX=$desk/prefix
mkdir -p "$desk"
exec 7>"$desk/users.lock" 9>"$desk/setup.lock"

leave_desk() {
    flock 9
    flock --unlock 7
    if flock --nonblock 7; then stop_desk "$desk"; fi
}

flock 9
if flock --nonblock 7; then
    stop_desk "$desk"
    [[ -d $WINEPREFIX ]] || clone_prefix "$WINEPREFIX"
    [[ -n ${DISPLAY:-} ]] || start_display "$desk"
    first=true
fi
flock --shared 7
trap leave_desk EXIT
if [[ -f $desk/display ]]; then
    DISPLAY=$(<"$desk/display")
    # Nobody can see or answer a window there, so the tour answers by itself and keeps pictures.
    TOCSIN_SCREENSHOTS=$(windows_path "$ROOT/build/screenshots")
    export DISPLAY TOCSIN_SCREENSHOTS
fi
if ${first:-false}; then
    # Wine's own processes start here, so that they do not inherit the output of the command.
    { wineserver --persistent && wine wineboot; } </dev/null >/dev/null 2>&1 7>&- 9>&-
fi
flock --unlock 9

wine "$BUILD/stage/tocsin.exe" "$@" 7>&- 9>&-
