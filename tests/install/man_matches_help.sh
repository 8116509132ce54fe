#!/bin/sh
# man_matches_help.sh RIDUDO-CLI MANPAGE: the manual page keeps step with
# "ridudo-cli --help". Every command line of the help (its usage under
# "Commands:") must stand word for word as an entry under COMMANDS in the
# manual page and the other way round, and both must name the same --options.
# Skips (exit 77) when man is not installed.
set -u
cli=$1
page=$2
command -v man >/dev/null 2>&1 || { echo "SKIP: man is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cli" --help >"$work/help" || { echo "ridudo-cli --help failed"; exit 1; }
# Wide enough that no entry wraps; ASCII so that hyphens stay hyphens.
MANWIDTH=200 man -E ascii -l "$page" >"$work/man" 2>/dev/null || { echo "man failed"; exit 1; }

# Help: the two-blank indented lines between "Commands:" and the next heading.
sed -n '/^Commands:/,/^[A-Z]/p' "$work/help" | grep '^  [a-z]' | sed 's/^ *//' \
    | sort >"$work/help-commands"
# Manual: the entry tags (seven blanks) between COMMANDS and the next heading.
sed -n '/^COMMANDS/,/^[A-Z]/p' "$work/man" | grep '^       [a-z]' | sed 's/^ *//' \
    | sort >"$work/man-commands"
# Options: every --word either text names.
for f in help man; do
    grep -o -- '--[a-z][a-z-]*' "$work/$f" | sort -u >"$work/$f-options"
done

status=0
if ! diff -u "$work/help-commands" "$work/man-commands"; then
    echo "the commands of ridudo-cli --help (-) and of $page (+) differ"
    status=1
fi
if ! diff -u "$work/help-options" "$work/man-options"; then
    echo "the options of ridudo-cli --help (-) and of $page (+) differ"
    status=1
fi
[ -s "$work/help-commands" ] || { echo "no commands found in ridudo-cli --help"; status=1; }
[ $status -eq 0 ] && echo "$(wc -l <"$work/help-commands") commands and" \
    "$(wc -l <"$work/help-options") options agree"
exit $status
