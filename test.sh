#!/usr/bin/env bash
# Sets the machine up, builds, and runs the tests side by side under Wine.
#
#   ./test.sh [--preset NAME] [--no-build] [FILTER] [CTEST OPTION...]
#
# FILTER is a regular expression over the tests' names, such as 'Archive\.'.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
source "$ROOT/scripts/wine.sh"

use_preset checked
building=true
while (($#)); do
    case $1 in
    --preset) use_preset "${2:?--preset needs a name}" && shift ;;
    --no-build) building=false ;;
    -h | --help) sed -n '2,6s/^# \?//p' "$0" && exit ;;
    *) break ;;
    esac
    shift
done
[[ ${1:--} == -* ]] || set -- --tests-regex "$@"

install_packages
! $building || build
prepare_template

TOCSIN_POOL=$(mktemp -d "$DESKS/tests.XXXXXX")
export TOCSIN_POOL
stop_pool() {
    local desk
    for desk in "$TOCSIN_POOL"/*/; do stop_desk "${desk%/}" & done
    wait
    rm -rf "$TOCSIN_POOL"
}
trap stop_pool EXIT

say "Running the tests"
cores=$(nproc)
ctest --test-dir "$BUILD" --parallel "${TOCSIN_JOBS:-$((cores > 8 ? 6 : (cores * 3 + 3) / 4))}" --output-on-failure --no-tests=error "$@"
