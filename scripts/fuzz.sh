#!/usr/bin/env bash
# Runs each fuzzer for a long time, three at once, with a new seed. Set TOCSIN_FUZZ_SEED to repeat a run.
#
#   scripts/fuzz.sh [SECONDS [OPTION OF test.sh...]]
set -euo pipefail
export TOCSIN_FUZZ_SECONDS=${1:-600} TOCSIN_FUZZ_SEED=${TOCSIN_FUZZ_SEED:-$RANDOM} TOCSIN_JOBS=${TOCSIN_JOBS:-3}
export TOCSIN_TEST_SECONDS=$((TOCSIN_FUZZ_SECONDS + 240))
echo "Seed $TOCSIN_FUZZ_SEED"
exec nice "$(dirname "$0")/../test.sh" "${@:2}" '^Fuzz\.' --verbose
