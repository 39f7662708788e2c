#!/usr/bin/env bash
# Runs clang-tidy over every source, tests too, or over those whose paths match the given regular expression.
# Fails when it finds anything.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

use_preset checked
install_packages
build
say "Running clang-tidy (some minutes)"
run-clang-tidy-19 -quiet -p "$BUILD" -j "$(nproc)" "^$ROOT/(?!build/).*${1:-}.*\\.cpp$" 2>&1 |
    grep -vE '^(\[ *[0-9]+/[0-9]+\]|[0-9]+ warnings? generated|Running clang-tidy|$)' || exit "${PIPESTATUS[0]}"
