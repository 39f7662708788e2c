# Sourced after setup.sh: Wine prefixes and X displays. A "desk" is a folder with one prefix and, where it needs
# one, a virtual display; desks share no windows, pipes or registry.

# Errors of the memory manager and of the loader stay on: they tell that Wine could not start a process, which it
# otherwise does silently.
export WINEDEBUG=${WINEDEBUG:--all,err+virtual,err+module}
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
export WINEARCH=win64 LC_ALL=C.UTF-8

DESKS=$ROOT/build/wine

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Runs a command that outlives its caller without holding the caller's output pipes or locks.
detached() { setsid -f "$@" </dev/null >/dev/null 2>&1 7>&- 8>&- 9>&-; }

prepare_template() {
    mkdir -p "$DESKS"
    (
        flock 8
        [[ ! -f $DESKS/template/.ready ]] || exit 0
        say "Preparing Wine (once, about ten seconds)"
        rm -rf "$DESKS/template"
        export WINEPREFIX=$DESKS/template
        unset DISPLAY
        { wineboot --init && wine winecfg /v win10 && wine reg add 'HKCR\.html' /ve /d htmlfile /f &&
            wineserver --wait; } </dev/null >/dev/null 2>&1 7>&- 8>&- 9>&- ||
            die "Wine could not create a prefix in $WINEPREFIX"
        touch "$WINEPREFIX/.ready"
    ) 8>"$DESKS/template.lock"
}

# A prefix that shares the template's system files through hard links.
clone_prefix() {
    local prefix=$1 template=$DESKS/template
    prepare_template
    mkdir -p "$prefix/drive_c"
    cp -a "$template"/*.reg "$template/.update-timestamp" "$template/dosdevices" "$prefix"
    cp -al "$template/drive_c/windows" "$prefix/drive_c"
    find "$template/drive_c" -mindepth 1 -maxdepth 1 ! -name windows -exec cp -a -t "$prefix/drive_c" {} +
}

# A virtual display has none, and Wine would wait two seconds for it at the end of each window.
do_without_window_manager() {
    printf '\n%s\n' '[Software\\Wine\\X11 Driver]' '"Managed"="N"' >>"$1/user.reg"
}

# Starts a virtual display for a desk and leaves its name in the file "display".
start_display() {
    local desk=$1 number
    rm -f "$desk/display.pipe"
    mkfifo "$desk/display.pipe"
    detached sh -c 'echo $$ >"$1/display.pid"; exec Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$1/display.pipe"' \
        sh "$desk"
    read -r number <"$desk/display.pipe" || die "The virtual display did not start"
    echo ":$number" >"$desk/display"
}

stop_desk() {
    local desk=$1 pid
    [[ ! -d $desk/prefix ]] || WINEPREFIX=$desk/prefix wineserver --kill 2>/dev/null || true
    if pid=$(cat "$desk/display.pid" 2>/dev/null) && [[ $(cat "/proc/$pid/comm" 2>/dev/null) == Xvfb ]]; then
        kill "$pid" 2>/dev/null || true
    fi
    rm -f "$desk/display" "$desk/display.pid"
}

# Prints Wine's words for it if a program's output tells that Wine could not start the program: now and then Wine
# cannot lay out a new process's memory, or one of its own libraries fails to start up in the process, which then ends
# with status 66 (of STATUS_DLL_INIT_FAILED) before any code of ours runs. A line of the program's own, or a library of
# ours that fails to start up, tells of a fault of the program.
wine_start_failure() {
    local output=$1 library
    grep -m1 -o "failed to map the shared user data.*" "$output" && return
    ! grep -q -v -E "^([0-9a-f]+:)?err:" "$output" || return 1
    library=$(grep -m1 -o '"[^"]*" failed to initialize' "$output") || return 1
    library=${library#\"}
    library=${library%%\"*}
    [[ -f $WINEPREFIX/drive_c/windows/system32/${library,,} ]] && echo "$library failed to start up"
}

# Turns the "frame MODULE OFFSET" lines of a crash report into functions, files and lines.
symbolize() {
    local line
    while IFS= read -r line || [[ -n $line ]]; do
        if [[ $line =~ ^frame\ Z:(.+)\ (0x[0-9a-f]+) ]]; then
            llvm-symbolizer-19 --relative-address --pretty-print --obj="${BASH_REMATCH[1]//\\//}" "${BASH_REMATCH[2]}" |
                sed '/^$/d; s/^/    /' | cut -c1-300
        else
            printf '%s\n' "$line"
        fi
    done
}
