#!/bin/sh
# The browser of window tests. The engine opens no debugging port; this adds one on loopback for CPageWindow,
# and links the browser's folder, which holds the port's number, into the test's temporary folder.
temp=$(printf %s "${TOCSIN_TEST_TEMP#Z:}" | tr '\\' /)
echo $$ >"$HOME/process-group"
ln -s "$HOME" "$temp/"
exec chromium-headless-shell --remote-debugging-port=0 "$@"
