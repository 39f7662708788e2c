#!/usr/bin/env bash
# Says which includes run against the arrows of docs/architecture.md, and fails if any does.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

# What the files of a folder may include besides their own folder.
PLATFORM="platform/include/ platform/atl/"
LIBRARY="module/ include/ $PLATFORM"
declare -A MAY_KNOW=(
    [platform/]=platform/
    [platform/include/]=platform/atl/
    [platform/atl/]=
    [include/]=$PLATFORM
    [include/tocsin/]=$PLATFORM
    [module/]=$LIBRARY
    [alerts/]=$LIBRARY
    [details/]=$LIBRARY
    [telemetry/]=$LIBRARY
    [appcard/]="details/ telemetry/ $LIBRARY"
    [host/]="include/tocsin/ $PLATFORM"
    [examples/]="include/tocsin/ $PLATFORM"
)
# Where an include that is not beside its file is looked for.
SEARCH=(. include platform/include platform/atl platform/html platform/plugins/jsondata host)

# resolve FOLDER INCLUDE: sets target to the included file's path from the root, or to nothing for a system header.
resolve() {
    local place
    target=
    for place in "$1" "${SEARCH[@]}"; do
        [[ ! -f $place/$2 ]] || { target=${place#.}/$2 && target=${target#/} && return; }
    done
}

found=0
for folder in "${!MAY_KNOW[@]}"; do
    while IFS=: read -r file included; do
        [[ $included != *..* ]] || { echo "$file climbs out of its folder to $included" && found=1 && continue; }
        resolve "${file%/*}" "$included"
        [[ -n $target && $target != "$folder"* ]] || continue
        allowed=false
        for prefix in ${MAY_KNOW[$folder]}; do [[ $target != "$prefix"* ]] || allowed=true; done
        $allowed || { echo "$file includes $target" && found=1; }
    done < <(grep -rEo --include='*.cpp' --include='*.h' '^\s*#\s*include\s*[<"][^>"]+' "$folder" |
        sed -E 's/:\s*#\s*include\s*[<"]/:/')
done
exit "$found"
