#!/usr/bin/env bash
# A CUPS scheduler of the tests' own, apart from the machine's: its
# configuration, spool and socket all live in one folder, and its queues
# write each job as a PDF file into that folder's out/.
#
#   cups-test-server.sh start DIR        starts cupsd on DIR/cups.sock
#   cups-test-server.sh queue DIR NAME   adds queue NAME printing to DIR/out/NAME.pdf
#   cups-test-server.sh stop DIR         stops the scheduler started in DIR
#
# Clients reach it with CUPS_SERVER=DIR/cups.sock. Run as root: cupsd then
# runs its filters as User lp (it refuses User root).
set -euo pipefail
cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|queue|stop DIR [NAME]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)

case "$cmd" in
  start)
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    chmod 755 "$dir"
    mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/out"
    chmod 777 "$dir/out"
    cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
    cat >"$dir/etc/cups-files.conf" <<CONF
User lp
Group lp
SystemGroup root
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice Yes
CONF
    rm -f "$dir/cups.sock"
    cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    for _ in $(seq 1 100); do
      if [ -S "$dir/cups.sock" ] && CUPS_SERVER="$dir/cups.sock" lpstat -r >/dev/null 2>&1; then
        echo "CUPS_SERVER=$dir/cups.sock"
        exit 0
      fi
      kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break
      sleep 0.1
    done
    echo "cupsd did not start:" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    exit 1
    ;;
  queue)
    name=${3:?queue name}
    dir=$(cd "$dir" && pwd)
    CUPS_SERVER="$dir/cups.sock" lpadmin -p "$name" -E -v "file://$dir/out/$name.pdf" \
      -P "$here/cups-test-printer.ppd" 2>/dev/null
    CUPS_SERVER="$dir/cups.sock" lpstat -p "$name" >/dev/null
    echo "$dir/out/$name.pdf"
    ;;
  stop)
    dir=$(cd "$dir" && pwd)
    if [ -f "$dir/cupsd.pid" ]; then
      pid=$(cat "$dir/cupsd.pid")
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      rm -f "$dir/cupsd.pid"
    fi
    ;;
  *)
    echo "usage: $0 start|queue|stop DIR [NAME]" >&2
    exit 2
    ;;
esac
