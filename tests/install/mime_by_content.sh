#!/bin/sh
# mime_by_content.sh MIME-XML MAP SCENARIO: with the editor's file types
# installed in a scratch data folder, a desktop (GIO, as file managers ask
# it) calls a Corvasso map a Corvasso map by its content, and leaves other
# programs' .map files (a linker map, a JavaScript source map) their own
# type. Skips (exit 77) when update-mime-database or gio is not installed.
set -u
xml=$1
map=$2
scenario=$3

for tool in update-mime-database gio; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/mime/packages" "$work/files"
cp "$xml" "$work/data/mime/packages/"
export XDG_DATA_HOME="$work/data"
export XDG_DATA_DIRS="${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
update-mime-database "$work/data/mime" || fail "update-mime-database"

cp "$map" "$work/files/town.map"
cp "$map" "$work/files/TOWN.MAP"
cp "$scenario" "$work/files/plot.sce"
printf 'Archive member included to satisfy reference by file (symbol)\n\n' >"$work/files/a.out.map"
printf 'Memory Configuration\n\nName             Origin             Length\n' >>"$work/files/a.out.map"
printf '{"version":3,"file":"app.js","sources":["app.ts"],"names":[],"mappings":"AAAA"}\n' \
    >"$work/files/app.js.map"

type_of() {
    gio info -a standard::content-type "$work/files/$1" 2>/dev/null \
        | sed -n 's/^ *standard::content-type: //p'
}
status=0
check() {  # file expected
    got=$(type_of "$1")
    echo "$1: $got"
    [ "$got" = "$2" ] || { echo "FAIL: $1 is \"$got\", not \"$2\""; status=1; }
}
check_not() {  # file type-it-must-not-have
    got=$(type_of "$1")
    echo "$1: $got"
    [ -n "$got" ] || { echo "FAIL: no type for $1"; status=1; }
    [ "$got" != "$2" ] || { echo "FAIL: $1 is taken for a $2"; status=1; }
}
check town.map application/x-corvasso-map
check TOWN.MAP application/x-corvasso-map
check plot.sce application/x-corvasso-scenario
check_not a.out.map application/x-corvasso-map
check_not app.js.map application/x-corvasso-map
exit $status
