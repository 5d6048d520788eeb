#!/usr/bin/env bash
# By-hand timing (not part of ctest): whole processes of our readers under
# Wine beside Debian's converters on the same generated files, each the median
# wall time of RUNS runs taken in turn (ours, theirs, ours, ...), and the ratio
# ours : theirs. A peer that is not installed is named and ours printed alone;
# a peer's run that fails (it crashes now and then on large files) is not
# counted.
#   tests/bench/peer_ratios.sh BUILD_ROOT [RUNS]
# Peers: antiword (Word 97), wpd2text (libwpd-tools, WordPerfect 5), wks2csv
# (libwps-tools, WK1).
set -uo pipefail
root="$(realpath "${1:?usage: peer_ratios.sh BUILD_ROOT [RUNS]}")"
runs="${2:-5}"
bin="$root/win/test-bin"
export WINEPREFIX="${WINEPREFIX:-$root/wineprefix-bench}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1 || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
wwork="Z:${work//\//\\}"

# Seconds of one run of "$@" (output thrown away), or nothing when it failed.
one_run() {
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 || return 1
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
    if [ $have_peer = 0 ]; then
        printf '%-28s ours %ss; %s is not installed, no ratio\n' "$name" "$a" "${peer[0]}"
        return
    fi
    b=$(median <"$work/peer")
    if [ -z "$b" ]; then
        printf '%-28s ours %ss; %s failed every run\n' "$name" "$a" "${peer[0]}"
        return
    fi
    printf '%-28s ours %ss  %s %ss  ratio %s\n' "$name" "$a" "${peer[0]}" "$b" \
        "$(awk -v a="$a" -v b="$b" 'BEGIN {printf "%.2f", a / b}')"
}

cd "$bin"
wine ./doc_read_all.exe make-word97 "$wwork\\big97.doc"
wine ./doc_read_all.exe make-wp5 "$wwork\\big.wp"
wine ./wk1_read_all.exe make "$wwork\\big.wk1"

row "8 MB Word 97 document" antiword "$work/big97.doc" -- wine ./doc_read_all.exe ZtWd32.dll 5 "$wwork\\big97.doc"
row "8 MB WordPerfect 5 document" wpd2text "$work/big.wp" -- wine ./doc_read_all.exe ZtWp32.dll 6 "$wwork\\big.wp"
row "WK1 of 100,000 cells" wks2csv "$work/big.wk1" -- wine ./wk1_read_all.exe "$wwork\\big.wk1"
