#!/bin/sh
# validate.sh KIND FILE [SCHEMA]: runs the freedesktop or man-db validator of
# KIND (desktop, appstream, mime, man) on FILE. Any complaint fails the test;
# a validator that is not installed skips it (exit 77).
set -u
kind=$1
file=$2

need() {
    command -v "$1" >/dev/null 2>&1 || { echo "SKIP: $1 is not installed"; exit 77; }
}

# Runs the command; fails when it fails or says anything on standard error.
quiet() {
    errors=$("$@" 2>&1 >/dev/null)
    status=$?
    [ -n "$errors" ] && printf '%s\n' "$errors"
    [ $status -eq 0 ] && [ -z "$errors" ]
}

case $kind in
    desktop)
        need desktop-file-validate
        # Hints and warnings go to standard output and leave the status 0.
        out=$(desktop-file-validate "$file" 2>&1)
        status=$?
        [ -n "$out" ] && printf '%s\n' "$out"
        [ $status -eq 0 ] && [ -z "$out" ]
        ;;
    appstream)
        need appstreamcli
        appstreamcli validate --no-net --explain "$file"
        ;;
    mime)
        need xmllint
        # xmllint says "validates" on standard error; its status tells.
        xmllint --noout --relaxng "$3" "$file"
        ;;
    man)
        need man
        MANWIDTH=80 quiet man --warnings -E UTF-8 -l "$file"
        ;;
    *)
        echo "validate.sh: unknown kind $kind" >&2
        exit 2
        ;;
esac
