#!/usr/bin/env bash
# Fails every allocation of the main roads in turn, where an ordinary run of the tests fails a dozen.
#
#   scripts/fail-allocations.sh [OPTION OF test.sh...]
set -euo pipefail
for round in {1..24}; do
    TOCSIN_ALLOCATION_ROUND=$round "$(dirname "$0")/../test.sh" "$@" '^OutOfMemory\.'
done
