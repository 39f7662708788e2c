#!/usr/bin/env bash
# Formats the C++ sources; with --check it only says what is out of shape.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_packages

mode=(-i)
[[ ${1:-} != --check ]] || mode=(--dry-run --Werror)
find "$ROOT" -path "$ROOT/build" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -P "$(nproc)" -n 40 clang-format-19 "${mode[@]}"
