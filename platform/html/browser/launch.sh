# Starts a Unix browser for an engine that runs under Wine: sh -c SCRIPT sh FOLDER BROWSER FLAGS...
# Wine's pipes have no Unix descriptor and it gives no handle to a Unix process, so three FIFOs serve: the
# browser's two, and a leash whose end of file kills the browser and removes the folder.
folder=$1
browser=$2
shift 2
umask 077
exec </dev/null >/dev/null 2>&1

# A folder whose lock is free has lost its launcher.
for stale in "${folder%/*}"/crvhtml-*; do
    [ -O "$stale" ] && [ ! -L "$stale" ] && [ -e "$stale/started" ] && flock -n "$stale" rm -rf "$stale"
done

mkdir "$folder" || exit
trap 'cd /; rm -rf "$folder" || { sleep 1; rm -rf "$folder"; }' EXIT
cd "$folder" && exec 9<. && flock 9 || exit
mkfifo replies.new commands leash || exit

# Opening a FIFO blocks until it has both ends, so each is briefly given its other end from here. The
# engine opens all three and then writes a line; the sleep bounds the wait for one that died meanwhile.
# Wine opens a FIFO for reading without waiting for a writer, and reads its end at once: the engine
# finds the replies only once this script writes to them.
exec 5<>replies.new 4>replies.new 5<&-
mv replies.new replies || exit
sleep 30 5<>commands 6<>leash 4>&- 9<&- &
exec 3<commands 8<leash
read -r _ <&8 || exit
kill $!
rm replies commands leash
: >started

# The browser refuses to sandbox itself as root.
[ "$(id -u)" = 0 ] && set -- "$@" --no-sandbox
HOME=$folder TMPDIR=$folder setsid "$browser" "$@" --user-data-dir="$folder/profile" 8<&- 9<&- &
exec 3<&- 4>&-
read -r _ <&8
kill -KILL -$!
wait $!
