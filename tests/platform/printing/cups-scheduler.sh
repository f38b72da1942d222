#!/usr/bin/env bash
# cups-scheduler.sh: a private print spooler for the printing tests.
#
#   cups-scheduler.sh start DIR [PPD]   start a scheduler that lives in DIR, add the queue
#                                       OrvaneTest (printing into DIR/out) and wait until it
#                                       takes jobs
#   cups-scheduler.sh stop DIR          stop that scheduler and wait until it has gone
#
# The scheduler is a cupsd of its own: its configuration, spool, cache, state and logs are all
# in DIR, it listens only on the socket DIR/cups.sock and on one free port of 127.0.0.1,
# announces nothing and shares nothing. Point a client at it with CUPS_SERVER=DIR/cups.sock.
# It never touches the machine's own scheduler, its printers or the network, and asks nobody
# for a password (every operation is allowed to local clients). It runs as root or as an
# ordinary user. A start on a DIR whose scheduler still runs stops that one first.
#
# The queue prints through the PPD given (default: tests/fixtures/printing/orvane-test.ppd),
# which hands documents to the output file unchanged; each job overwrites DIR/out. The spool
# keeps every job's document (DIR/spool/dNNNNN-001), so that a test printing several jobs can
# read each one.
#
# The filters the queue runs are programs of the machine's CUPS: a start first checks that
# every filter the PPD names for the documents the tests print (PDF) is there, and otherwise
# fails naming the missing filters and their package; without them a job would never end.
# ORVANE_CUPS_FILTER_DIR points that check (and only the check) at another filter folder than
# the one cupsd uses (`cups-config --serverbin`/filter).
set -euo pipefail

readonly QUEUE=OrvaneTest
readonly START_TIMEOUT_SECONDS=20
readonly STOP_TIMEOUT_SECONDS=10
# The document formats the printing layer hands to the queue.
readonly JOB_FORMATS=(application/pdf)

die() {
    echo "cups-scheduler.sh: $*" >&2
    exit 1
}

usage() {
    echo "usage: cups-scheduler.sh start DIR [PPD] | stop DIR" >&2
    exit 2
}

# The scheduler's process id from DIR/cupsd.pid, when that process still runs cupsd.
running_pid() {
    local dir=$1 pid
    [ -f "$dir/cupsd.pid" ] || return 1
    pid=$(<"$dir/cupsd.pid")
    [[ $pid =~ ^[0-9]+$ ]] || return 1
    [ -r "/proc/$pid/cmdline" ] || return 1
    tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q "cupsd" || return 1
    echo "$pid"
}

# A TCP port of 127.0.0.1 that nothing listens on now.
free_port() {
    local attempt port
    for attempt in $(seq 1 50); do
        port=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    die "no free port found on 127.0.0.1"
}

write_configuration() {
    local dir=$1 port=$2 user group system_group
    cat >"$dir/etc/cupsd.conf" <<EOF
# The private test scheduler: local clients only, nothing announced or shared, no passwords.
LogLevel warn
Listen $dir/cups.sock
Listen 127.0.0.1:$port
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
DefaultEncryption Never
PreserveJobHistory Yes
PreserveJobFiles Yes
MaxJobs 500
<Location />
  Order allow,deny
  Allow localhost
</Location>
DefaultPolicy default
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    if [ "$(id -u)" -eq 0 ]; then
        # As root, cupsd runs its helpers as its default user; the file device is opened by
        # the scheduler itself.
        user=""
        group=""
        system_group=root
    else
        user="User $(id -un)"
        group="Group $(id -gn)"
        system_group=$(id -gn)
    fi
    cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ServerKeychain $dir/etc/ssl
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/etc/printcap
FileDevice Yes
SystemGroup $system_group
$user
$group
EOF
}

# The folder cupsd runs filters from.
filter_dir() {
    if [ -n "${ORVANE_CUPS_FILTER_DIR:-}" ]; then
        echo "$ORVANE_CUPS_FILTER_DIR"
        return
    fi
    local serverbin
    serverbin=$(cups-config --serverbin 2>/dev/null) || serverbin=/usr/lib/cups
    echo "$serverbin/filter"
}

# The Debian package that brings a CUPS filter program.
filter_package() {
    case "$1" in
    gziptoany | pstops | commandtops | rastertopwg | rastertoepson | rastertohp | rastertolabel)
        echo cups-core-drivers ;;
    *) echo "cups-filters" ;;
    esac
}

# Fails unless every filter program the PPD names for a format in JOB_FORMATS is in the filter
# folder (a program given with its path is looked for there). A "-" program is no filter.
check_filters() {
    local ppd=$1 dir format line source program found missing=() packages=()
    dir=$(filter_dir)
    for format in "${JOB_FORMATS[@]}"; do
        found=no
        while read -r line; do
            read -r source _ <<<"$line"
            [ "$source" = "$format" ] || continue
            found=yes
            program=${line##* }
            [ "$program" = "-" ] && continue
            [[ $program == /* ]] || program="$dir/$program"
            [ -x "$program" ] || missing+=("$(basename "$program")")
        done < <(sed -n 's/^\*cupsFilter2\{0,1\}:[[:space:]]*"\([^"]*\)".*/\1/p' "$ppd")
        [ "$found" = yes ] || die "the printer description $ppd has no filter for $format"
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    for program in "${missing[@]}"; do
        packages+=("$(filter_package "$program")")
    done
    die "the queue needs the CUPS filter(s) ${missing[*]}, missing from $dir:" \
        "install the package(s) $(printf '%s\n' "${packages[@]}" | sort -u | paste -sd ' ')" \
        "(scripts/setup.sh installs them with cups)"
}

wait_until_running() {
    local dir=$1 pid=$2 waited=0
    while ! lpstat -h "$dir/cups.sock" -r 2>/dev/null | grep -q "is running"; do
        if ! kill -0 "$pid" 2>/dev/null; then
            cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null >&2 || true
            die "cupsd ended while starting (logs above)"
        fi
        sleep 0.2
        waited=$((waited + 1))
        if [ "$waited" -ge $((START_TIMEOUT_SECONDS * 5)) ]; then
            stop_scheduler "$dir"
            die "cupsd did not answer within $START_TIMEOUT_SECONDS seconds"
        fi
    done
}

start_scheduler() {
    local dir=$1 ppd=$2 port pid
    command -v cupsd >/dev/null || PATH="$PATH:/usr/sbin"
    command -v cupsd >/dev/null || die "cupsd is not installed (package cups-daemon)"
    command -v lpadmin >/dev/null || die "lpadmin is not installed (package cups-client)"
    [ -r "$ppd" ] || die "cannot read the printer description $ppd"
    check_filters "$ppd"

    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    # A unix socket path holds at most 107 bytes.
    [ "${#dir}" -le 95 ] || die "$dir is too long a path for the scheduler's socket"
    stop_scheduler "$dir"
    rm -rf "$dir/etc" "$dir/spool" "$dir/cache" "$dir/state" "$dir/tmp" "$dir/log" \
        "$dir/cups.sock" "$dir/out"
    mkdir -p "$dir/etc/ppd" "$dir/etc/ssl" "$dir/spool" "$dir/cache" "$dir/state" \
        "$dir/tmp" "$dir/log"

    port=$(free_port)
    write_configuration "$dir" "$port"
    cupsd -t -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd-test.out" 2>&1 ||
        { cat "$dir/log/cupsd-test.out" >&2; die "cupsd rejects the configuration"; }

    # The scheduler must not hold the caller's output open: ctest waits for it to close.
    setsid cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        </dev/null >"$dir/log/cupsd.out" 2>&1 &
    pid=$!
    echo "$pid" >"$dir/cupsd.pid"
    wait_until_running "$dir" "$pid"

    lpadmin -h "$dir/cups.sock" -p "$QUEUE" -E -v "file://$dir/out" -P "$ppd" \
        -D "Orvane test printer" >"$dir/log/lpadmin.out" 2>&1 ||
        { cat "$dir/log/lpadmin.out" >&2; stop_scheduler "$dir"; die "lpadmin could not add $QUEUE"; }
    lpadmin -h "$dir/cups.sock" -d "$QUEUE" >>"$dir/log/lpadmin.out" 2>&1 ||
        { cat "$dir/log/lpadmin.out" >&2; stop_scheduler "$dir"; die "lpadmin could not make $QUEUE the default"; }
    lpstat -h "$dir/cups.sock" -a "$QUEUE" 2>/dev/null | grep -q "accepting" ||
        { stop_scheduler "$dir"; die "$QUEUE does not accept jobs"; }
    echo "$dir/cups.sock" >"$dir/server"
    echo "cups-scheduler.sh: scheduler $pid serves $QUEUE on $dir/cups.sock and 127.0.0.1:$port"
}

stop_scheduler() {
    local dir=$1 pid waited=0
    if pid=$(running_pid "$dir"); then
        kill -TERM "$pid" 2>/dev/null || true
        while kill -0 "$pid" 2>/dev/null; do
            sleep 0.1
            waited=$((waited + 1))
            if [ "$waited" -ge $((STOP_TIMEOUT_SECONDS * 10)) ]; then
                kill -KILL "$pid" 2>/dev/null || true
                break
            fi
        done
    fi
    rm -f "$dir/cupsd.pid" "$dir/server"
}

[ $# -ge 2 ] || usage
case "$1" in
start)
    [ $# -le 3 ] || usage
    default_ppd="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../fixtures/printing" && pwd)/orvane-test.ppd"
    start_scheduler "$2" "${3:-$default_ppd}"
    ;;
stop)
    [ $# -eq 2 ] || usage
    [ -d "$2" ] || exit 0
    stop_scheduler "$(cd "$2" && pwd)"
    echo "cups-scheduler.sh: stopped the scheduler of $2"
    ;;
*)
    usage
    ;;
esac
