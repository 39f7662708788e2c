#!/bin/sh
# The engine's usual browser, which first tells the benchmark its process id.
echo $$ >"$BENCH_BROWSER_NOTE"
exec /usr/bin/chromium-headless-shell "$@"
