#!/bin/sh
# A browser whose first renderer ends at once, as one that crashes on a busy machine would.
if [ "$1" = renderer ]; then
    shift
    mkdir "$HOME/renderer-died" 2>/dev/null && exit 1
    exec "$@"
fi
exec "$(dirname "$0")/../../support/inspected-browser.sh" --renderer-cmd-prefix="$0 renderer" "$@"
