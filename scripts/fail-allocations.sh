#!/usr/bin/env bash
# Fails every allocation of the main roads in turn, where an ordinary run of the tests fails a dozen. Every round
# runs, and those that failed are named at the end.
#
#   scripts/fail-allocations.sh [OPTION OF test.sh...]
set -uo pipefail
failed=()
for round in {1..24}; do
    TOCSIN_ALLOCATION_ROUND=$round "$(dirname "$0")/../test.sh" "$@" '^OutOfMemory\.' || failed+=("$round")
done
((${#failed[@]} == 0)) || { echo "Rounds that failed: ${failed[*]}" >&2; exit 1; }
