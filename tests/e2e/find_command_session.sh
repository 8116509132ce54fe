#!/bin/bash
# Find Command with the real editor under Xvfb, driven by xdotool: a map
# opened from the command line, Ctrl+Shift+P, "zoom in" typed, Enter; the
# map window's zoom box then reads 2x. Help > Find Command opens the same
# box; Escape closes it and runs nothing.
#
# Usage: find_command_session.sh RU_Ridudo ridudo-cli
# Exit 77 (skipped) when Xvfb, xdotool, dbus or the accessibility bus is missing.
set -u
EDITOR=$1
SHOT_PREFIX=find-command-
# shellcheck source=session.sh
source "$(cd "$(dirname "$0")" && pwd)/session.sh"

mkdir -p "$WORK/maps"
cp "$(dirname "$EDITOR")/Maps/NewEqualFour.map" "$WORK/maps/"
write_settings "$(printf 'Map%%20Path=%s' "$WORK/maps")"
cd "$WORK/maps" || fail "no work folder"
start_editor "$WORK/maps/NewEqualFour.map"
find_center "Corvasso Map: NewEqualFour" >/dev/null || fail "the map did not open"
zoom() { $A11Y text "Zoom level" 2>/dev/null; }

xdotool key ctrl+shift+p
BOX=$(wait_for_window '^Find Command$') || fail "Ctrl+Shift+P did not open Find Command"
sleep 0.5
xdotool windowfocus "$BOX" 2>/dev/null
xdotool type --delay 40 "zoom in"
sleep 0.5
shot typed
ITEMS=$($A11Y items Commands --in 'Find Command' 2>/dev/null)
case "$ITEMS" in
    "Zoom In    Ctrl++"*) ;;
    *) fail "the first command found for 'zoom in' is not Zoom In with its key: $ITEMS" ;;
esac
xdotool key Return
wait_gone '^Find Command$' || fail "Enter did not close Find Command"
xdotool windowfocus "$FRAME" 2>/dev/null
for _ in $(seq "$TRIES"); do
    [ "$(zoom)" = "Zoom: 2x" ] && break
    tick
done
[ "$(zoom)" = "Zoom: 2x" ] || fail "Enter on Zoom In did not zoom the map (zoom box: '$(zoom)')"
shot zoomed

# Help > Find Command..., by its access keys; Escape runs nothing.
xdotool key --delay 150 alt+h c
BOX=$(wait_for_window '^Find Command$') || fail "Help > Find Command did not open the box"
sleep 0.5
xdotool windowfocus "$BOX" 2>/dev/null
xdotool type --delay 40 "zoom"
xdotool key Escape
wait_gone '^Find Command$' || fail "Escape did not close Find Command"
sleep 0.5
[ "$(zoom)" = "Zoom: 2x" ] || fail "Escape in Find Command changed the zoom"
exit_editor
echo "PASS: find command session"
exit 0
