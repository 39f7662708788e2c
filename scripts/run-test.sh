#!/usr/bin/env bash
# CTest's emulator: runs one test program on a free desk of the pool that test.sh owns, with data and temporary folders
# of its own.
set -Eeuo pipefail
trap 'echo "run-test.sh: line $LINENO: \"$BASH_COMMAND\" failed with status $?" >&2' ERR
source "$(dirname "$0")/setup.sh"
source "$ROOT/scripts/wine.sh"

pool=${TOCSIN_POOL:?run the tests through ./test.sh}
build=$(dirname "$(dirname "$1")")
stage=$build/stage

for ((number = 0; ; ++number)); do
    desk=$pool/$number
    exec 9>"$desk.lock"
    flock --nonblock 9 && break
done

WINEPATH=$(windows_path "$stage")
export WINEPREFIX=$desk/prefix WINEPATH

# A fresh desk, unless the runs before left this one as they found it.
make_desk() {
    [[ ! -f $desk/ready ]] || return 0
    stop_desk "$desk"
    rm -rf "$desk"
    clone_prefix "$WINEPREFIX"
    do_without_window_manager "$WINEPREFIX"
    start_display "$desk"
    # With the server and one windowed process alive, a program starts in a tenth of a second.
    DISPLAY=$(<"$desk/display") detached wine "$build/tests/keep_desktop.exe" "$(windows_path "$desk/ready")"
    for ((tries = 0; tries < 2400; ++tries)); do
        [[ ! -f $desk/ready ]] || break
        sleep 0.05
    done
    [[ -f $desk/ready ]] || die "Wine did not start in $WINEPREFIX"
}

# Folders of this run alone: a process that the test before left behind still writes into its own, and may make it
# again while it is swept, so the sweep takes what it can and the next one the rest. The name is short, as the shell's
# command lines of some tests hold several paths into them.
make_run_folders() {
    mkdir -p "$desk/runs"
    run=$(mktemp -d "$desk/runs/XXXXXX")
    find "$desk/runs" -mindepth 1 -maxdepth 1 ! -path "$run" -exec rm -rf {} + 2>/dev/null || true
    mkdir "$run/temp"
    cp -a "$build/installed-data" "$run/data"

    DISPLAY=$(<"$desk/display")
    CF_DATADIR=$(windows_path "$run/data")
    TOCSIN_TEST_TEMP=$(windows_path "$run/temp")
    export DISPLAY CF_DATADIR TOCSIN_TEST_TEMP
}

# The output goes through a file, as a process that the test leaves behind would hold a pipe open.
run_program() {
    make_desk
    make_run_folders
    # A test program empties the settings itself; any other starts with those of a fresh desk too.
    if [[ " $* " != *" --gtest_"* ]]; then
        for root in HKCU HKLM; do
            wine reg delete "$root\\Software\\Corvan" /f </dev/null >/dev/null 2>&1 9>&- || true
        done
    fi
    output=$run/output
    status=0
    timeout --kill-after=5 "${TOCSIN_TEST_SECONDS:-240}" wine "$@" </dev/null >>"$output" 2>&1 9>&- || status=$?
}

run_program "$@"
# When Wine could not start the program, or a child of it, what had begun may be left: files in the run's folders,
# settings, the windows of a half-started program. The second try gets new folders and a new desk.
if ((status != 0)) && failure=$(wine_start_failure "$output"); then
    echo "Wine could not start the program: $failure. Once more, on a fresh desk:"
    rm -f "$desk/ready"
    run_program "$@"
fi
tr -d '\r' <"$output" | symbolize
if ((status != 0)) && [[ ! -s $output ]]; then
    echo "Wine ended with status $status and wrote nothing."
fi
# Under Wine a process whose last thread dies quietly, as of a stack overflow, can still end with 0.
if ((status == 0)) && [[ " $* " == *" --gtest_filter="* ]] && ! grep -q '^\[  PASSED  \]' "$output"; then
    echo "The test program ended before its summary."
    status=1
fi
if ((status == 124 || status == 137)); then
    echo "The test did not end in time."
fi
# A test that failed may not have set back what it changed on the desk: the next one gets a fresh desk.
((status == 0)) || rm -f "$desk/ready"
exit "$status"
