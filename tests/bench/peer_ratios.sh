#!/usr/bin/env bash
# By-hand timing (not part of ctest): whole processes of ours under Wine
# beside Debian's converters on the same generated files, each the median wall
# time of RUNS runs taken in turn (ours, theirs, ours, ...), and the ratio
# ours : theirs. Every row prints ours, the peer and the ratio; a peer that is
# not installed prints "no peer" and ours alone; a peer's run that fails (it
# crashes now and then on large files) is not counted.
#   tests/bench/peer_ratios.sh BUILD_ROOT [RUNS]
# Peers: antiword (Word 97), wpd2text (libwpd-tools, WordPerfect 5), wks2csv
# (libwps-tools, WK1). Rows "through the control" load ZtView32.OCX in a window
# (Select All + Copy, the clipboard's text); they run on a private Xvfb display.
# Their "in-process" rows take the bench's own "open to all text copied" (from
# FileName to the clipboard's text, without Wine's start of a process with a
# window, a few tenths of a second here) beside the peer's whole run.
set -uo pipefail
root="$(realpath "${1:?usage: peer_ratios.sh BUILD_ROOT [RUNS]}")"
runs="${2:-5}"
bin="$root/win/test-bin"
export WINEPREFIX="${WINEPREFIX:-$root/wineprefix-bench}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
work="$(mktemp -d)"
xpid=
cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    [ -n "$xpid" ] && kill "$xpid" >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
dfile="$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dfile" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$dfile" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$dfile")"
wineserver -p >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
wwork="Z:${work//\//\\}"

# Microseconds of one run of "$@" (output thrown away), or nothing when it failed.
one_run() {
    local t0 t1
    t0=$(date +%s%N)
    # (the shell's own word on a peer's crash goes nowhere either)
    { "$@" >/dev/null 2>&1; } 2>/dev/null || return 1
    t1=$(date +%s%N)
    echo $(( (t1 - t0) / 1000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {if (NR) printf "%.3f", a[int((NR+1)/2)] / 1e6}'; }

# row NAME PEER_COMMAND... -- OUR_COMMAND...
row() {
    local name="$1"; shift
    local peer=() ours=()
    while [ "$1" != "--" ]; do peer+=("$1"); shift; done
    shift
    ours=("$@")
    local have_peer=1
    command -v "${peer[0]}" >/dev/null 2>&1 || have_peer=0
    "${ours[@]}" >/dev/null 2>&1  # warm-up
    : >"$work/ours" ; : >"$work/peer"
    for _ in $(seq "$runs"); do
        one_run "${ours[@]}" >>"$work/ours"
        [ $have_peer = 1 ] && one_run "${peer[@]}" >>"$work/peer"
    done
    local a b
    a=$(median <"$work/ours")
    [ -n "$a" ] && a="${a}s" || a="failed"
    if [ $have_peer = 0 ]; then
        printf '%-44s ours %-9s %-10s %-9s ratio -\n' "$name" "$a" "${peer[0]}" "no peer"
        return
    fi
    b=$(median <"$work/peer")
    if [ -z "$b" ] || [ "$a" = failed ]; then
        printf '%-44s ours %-9s %-10s %-9s ratio -\n' "$name" "$a" "${peer[0]}" "${b:+${b}s}${b:-failed}"
        return
    fi
    printf '%-44s ours %-9s %-10s %-9s ratio %s\n' "$name" "$a" "${peer[0]}" "${b}s" \
        "$(awk -v a="${a%s}" -v b="$b" 'BEGIN {printf "%.2f", a / b}')"
}

# inner_row NAME PEER_COMMAND... -- OUR_COMMAND...: ours is the figure our
# command prints as "open to all text copied N ms" on standard error.
inner_row() {
    local name="$1"; shift
    local peer=() ours=()
    while [ "$1" != "--" ]; do peer+=("$1"); shift; done
    shift
    ours=("$@")
    : >"$work/ours" ; : >"$work/peer"
    for _ in $(seq "$runs"); do
        "${ours[@]}" 2>&1 >/dev/null | awk '/open to all text copied/ {printf "%d\n", $(NF-1) * 1000}' >>"$work/ours"
        command -v "${peer[0]}" >/dev/null 2>&1 && one_run "${peer[@]}" >>"$work/peer"
    done
    local a b
    a=$(median <"$work/ours")
    [ -n "$a" ] && a="${a}s" || a="failed"
    b=$(median <"$work/peer")
    if ! command -v "${peer[0]}" >/dev/null 2>&1; then b="no peer"; elif [ -z "$b" ]; then b="failed"; else b="${b}s"; fi
    if [ "$a" = failed ] || [ "${b%s}" = "$b" ]; then
        printf '%-44s ours %-9s %-10s %-9s ratio -\n' "$name" "$a" "${peer[0]}" "$b"
        return
    fi
    printf '%-44s ours %-9s %-10s %-9s ratio %s\n' "$name" "$a" "${peer[0]}" "$b" \
        "$(awk -v a="${a%s}" -v b="${b%s}" 'BEGIN {printf "%.2f", a / b}')"
}

cd "$bin"
wine ./doc_read_all.exe make-word97 "$wwork\\big97.doc"
wine ./doc_read_all.exe make-wp5 "$wwork\\big.wp"
wine ./wk1_read_all.exe make "$wwork\\big.wk1"
wine ./wk1_read_all.exe make "$wwork\\wide.wk1" 256

row "8 MB Word 97 document, reader" antiword "$work/big97.doc" -- \
    wine ./doc_read_all.exe ZtWd32.dll 5 "$wwork\\big97.doc"
row "8 MB Word 97 document, reader in runs" antiword "$work/big97.doc" -- \
    wine ./doc_read_all.exe ZtWd32.dll 5 "$wwork\\big97.doc" runs
row "8 MB Word 97 document, through the control" antiword "$work/big97.doc" -- \
    wine ./copy_all_bench.exe "$wwork\\big97.doc"
inner_row "8 MB Word 97, control, in-process" antiword "$work/big97.doc" -- \
    wine ./copy_all_bench.exe "$wwork\\big97.doc"
row "8 MB WordPerfect 5 document, reader" wpd2text "$work/big.wp" -- \
    wine ./doc_read_all.exe ZtWp32.dll 6 "$wwork\\big.wp"
row "8 MB WordPerfect 5, through the control" wpd2text "$work/big.wp" -- \
    wine ./copy_all_bench.exe "$wwork\\big.wp"
inner_row "8 MB WordPerfect 5, control, in-process" wpd2text "$work/big.wp" -- \
    wine ./copy_all_bench.exe "$wwork\\big.wp"
row "WK1 of 100,000 cells through ZtWk32" wks2csv "$work/big.wk1" -- \
    wine ./wk1_read_all.exe "$wwork\\big.wk1"
row "WK1 of 100,000 cells, 256 columns" wks2csv "$work/wide.wk1" -- \
    wine ./wk1_read_all.exe "$wwork\\wide.wk1"
wine ./first_screen_bench.exe "$wwork" | grep -E 'median|ratio'  # the first screen, ours : ours
wine ./filelist_benchmark.exe | sed -n 1,4p  # a 10,000-file listing : the bare FindFirstFileW loop (folder made once in the prefix)
