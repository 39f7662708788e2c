#!/usr/bin/env bash
# Builds the optimised preset and runs the benchmark on a fresh desk with an empty screen. Try --help.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
source "$ROOT/scripts/wine.sh"

use_preset release
install_packages
build stage
prepare_template

desk=$(mktemp -d "$DESKS/bench.XXXXXX")
trap 'stop_desk "$desk"; rm -rf "$desk"' EXIT
export WINEPREFIX=$desk/prefix
clone_prefix "$WINEPREFIX"
do_without_window_manager "$WINEPREFIX"
start_display "$desk"
cp -a "$BUILD/installed-data" "$desk/data"
DISPLAY=$(<"$desk/display")
CF_DATADIR=$(windows_path "$desk/data")
export DISPLAY CF_DATADIR CRVHTML_BROWSER=$ROOT/bench/noted-browser.sh

# Wine's own processes start here, so that they do not inherit the output.
{ wineserver --persistent && wine wineboot; } </dev/null >/dev/null 2>&1
wine "$BUILD/stage/Bench.exe" "$@"
