#!/bin/sh
# thumbnailer.sh ENTRY MIME-PACKAGE BINDIR MAPS: the thumbnailer entry is a
# valid key file naming both of our file types and a command that runs; each
# sample is then drawn the way a file manager runs the entry (%i the input
# path, %o the output PNG, %s the largest side), within 0.5 s of processor time,
# into a PNG no larger than asked.
set -u
entry=$1
mime=$2
bindir=$3
maps=$4
status=0
fail() { echo "FAIL: $*"; status=1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ "$(head -n 1 "$entry")" = "[Thumbnailer Entry]" ] || fail "the first line is not [Thumbnailer Entry]"
key() { sed -n "s/^$1=//p" "$entry"; }
for k in TryExec Exec MimeType; do
    [ "$(grep -c "^$k=" "$entry")" -eq 1 ] || fail "$k must stand once"
done
grep -v '^\[Thumbnailer Entry\]$' "$entry" | grep -v '^\(TryExec\|Exec\|MimeType\)=' \
    | grep . && fail "lines that are not keys of a thumbnailer entry"
for type in $(grep -o 'mime-type type="[^"]*"' "$mime" | sed 's/.*="//; s/"//'); do
    key MimeType | tr ';' '\n' | grep -qx "$type" || fail "MimeType lacks $type"
done
[ "$(key MimeType | tail -c 2)" = ";" ] || fail "MimeType must end with a semicolon"
exec_line=$(key Exec)
for code in %i %o %s; do
    echo "$exec_line" | grep -q -- "$code" || fail "Exec lacks $code"
done
program=$(key TryExec)
[ -x "$bindir/$program" ] || fail "TryExec $program is not in $bindir"

# Run it as a file manager would: the codes replaced, the program on the PATH.
for input in "$maps"/*.map "$maps"/*.sce; do
    for size in 128 256; do
        out="$work/$(basename "$input").$size.png"
        command=$(echo "$exec_line" | sed "s|%i|'$input'|; s|%o|'$out'|; s|%s|$size|")
        start=$(date +%s%N)
        PATH="$bindir:$PATH" /usr/bin/time -f '%U %S' -o "$work/time" sh -c "$command" \
            || fail "$command failed"
        cpu=$(awk '{ printf "%d", ($1 + $2) * 1000 }' "$work/time")
        wall=$(( ($(date +%s%N) - start) / 1000000 ))
        [ "$cpu" -le 500 ] || fail "$input took $cpu ms of processor time"
        dims=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); \
print(*struct.unpack('>II', d[16:24])) if d[:8]==b'\x89PNG\r\n\x1a\n' else print('no png')" "$out")
        set -- $dims
        [ "$1" != "no" ] && [ "$1" -le "$size" ] && [ "$2" -le "$size" ] \
            || fail "$out is $dims, not a PNG within $size x $size"
        echo "$(basename "$input") at $size: $dims, ${cpu} ms processor, ${wall} ms wall"
    done
done
exit $status
