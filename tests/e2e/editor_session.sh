#!/bin/bash
# A map maker's session with the real editor under Xvfb, driven by xdotool:
# create a map, drag a headquarters block from the palette onto it twice,
# put a start point on each through the popup menu, zoom in and drop a third
# block under the pointer, save it with Ctrl+S and
# the file dialog, leave the program; then read the saved map back with
# ridudo-cli and check what it holds.
#
# Usage: editor_session.sh RU_Ridudo ridudo-cli
# Exit 77 (skipped) when Xvfb, xdotool, dbus or the accessibility bus is missing.
set -u
EDITOR=$1
CLI=$2
SHOT_PREFIX=
# shellcheck source=session.sh
source "$(cd "$(dirname "$0")" && pwd)/session.sh"

mkdir -p "$WORK/maps"
write_settings "$(printf 'Map%%20Path=%s' "$WORK/maps")"
cd "$WORK/maps" || fail "no work folder"
start_editor

# File > Create > Map, then "Ok" for the preselected 128 x 128.
xdotool key --delay 150 alt+f c m
DIALOG=$(wait_for_window '^Create New Map Options$') || fail "no new map dialog"
shot newmap-dialog
xdotool windowfocus "$DIALOG" 2>/dev/null
xdotool key Return
MAPWIN=
for _ in $(seq "$TRIES"); do
    MAPWIN=$($A11Y center "Corvasso Map: (untitled)" 2>/dev/null) && break
    sleep 0.1
done
[ -n "$MAPWIN" ] || fail "the new map window did not open"
shot new-map

# The palette's type 4 (an 8 x 8 headquarters site) is in the first column
# of the third row: picture at (7, 119) on the palette, below the menu bar.
PALETTE_X=23
PALETTE_Y=160
drag_to() {  # x y
    local before
    before=$(visible_windows)
    xdotool mousemove $PALETTE_X $PALETTE_Y
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    local x=$PALETTE_X y=$PALETTE_Y
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $((x + ($1 - x) * step / 8)) $((y + ($2 - y) * step / 8))
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup 1
    # The drag's picture window goes away once the drop is done.
    for _ in $(seq "$TRIES"); do
        [ "$(visible_windows)" -le "$before" ] && return 0
        sleep 0.1
    done
    fail "the drag to $1,$2 did not end"
}

# Two drops well inside the map picture. The block lands centred on the
# pointer, so the pointer is then over one of the block's start-point cells.
drag_to 300 250
drag_to 460 330
shot two-blocks

start_point_at() {  # x y: right press, then the popup's third enabled item
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool mousemove $(($1 + 1)) "$2"
    sleep 0.2
    xdotool mousemove "$1" "$2"
    sleep 0.2
    local before
    before=$(visible_windows)
    xdotool click 3
    wait_for_more_windows "$before" || fail "no popup menu at $1,$2"
    sleep 0.3
    shot "popup-$1"
    # Enabled over a free start-point cell: Delete Block, Insert Start Point.
    xdotool key --delay 100 Down Down Return
    sleep 0.5
}
start_point_at 300 250
start_point_at 460 330

# The cell the Pos box shows with the pointer at x y ("c r").
cell_at() {  # x y
    xdotool mousemove "$1" "$2"
    sleep 0.2
    xdotool mousemove $(($1 + 1)) "$2"
    sleep 0.2
    xdotool mousemove "$1" "$2"
    sleep 0.3
    $A11Y text "Pointer position" | sed -n 's/^Pos: \([0-9]*\),\([0-9]*\)$/\1 \2/p'
}

# Zoom in twice (Ctrl++): 3x. Pointer moves of 48 pixels then cross 4 cells,
# not 12; a block dropped there lands on the cell under the pointer.
xdotool windowfocus "$FRAME" 2>/dev/null
sleep 0.2
xdotool key --delay 200 ctrl+plus ctrl+plus
sleep 0.5
read -r C1 R1 <<<"$(cell_at 300 420)"
read -r C2 R2 <<<"$(cell_at 348 420)"
[ -n "${C1:-}" ] && [ -n "${C2:-}" ] || fail "no cell in the Pos box"
[ $((C2 - C1)) = 4 ] || fail "not zoomed to 3x: cells $C1 and $C2 are 48 pixels apart"
drag_to 300 420
shot zoomed-drop

# Ctrl+S on a never-saved map asks for a name in the file dialog.
xdotool key ctrl+s
SAVE=$(wait_for_window '^Save As$') || fail "no save dialog"
sleep 0.5
shot save-dialog
xdotool windowfocus "$SAVE" 2>/dev/null
xdotool type --delay 20 "$WORK/maps/e2e-town"
xdotool key Return
for _ in $(seq "$TRIES"); do
    [ -f "$WORK/maps/e2e-town.map" ] && break
    sleep 0.1
done
[ -f "$WORK/maps/e2e-town.map" ] || fail "the map was not saved"
sleep 0.5
shot saved

# File > Exit: nothing is unsaved, so the program ends and stores its place.
exit_editor

JSON=$("$CLI" info "$WORK/maps/e2e-town.map" --json 2>/dev/null | tr -d ' \n\r\t')
echo "$JSON"
echo "$JSON" | grep -q '"xSize":128' || fail "wrong size"
BLOCKS=$(echo "$JSON" | sed -n 's/.*"blocks":\[\(\[[^]]*\]\(,\[[^]]*\]\)*\)\].*/\1/p')
[ "$(echo "$BLOCKS" | grep -o '\[[0-9]*,[0-9]*,4\]' | wc -l)" = 3 ] || fail "expected three blocks of type 4: $BLOCKS"
# The block dropped at 3x covers the cell that was under the pointer.
COVERED=0
for b in $(echo "$BLOCKS" | grep -o '\[[0-9]*,[0-9]*,4\]' | tr -d '[]'); do
    IFS=, read -r BX BY _ <<<"$b"
    if [ "$C1" -ge "$BX" ] && [ "$C1" -lt $((BX + 8)) ] && [ "$R1" -ge "$BY" ] && [ "$R1" -lt $((BY + 8)) ]; then
        COVERED=1
    fi
done
[ "$COVERED" = 1 ] || fail "no block covers cell $C1,$R1 where it was dropped at 3x: $BLOCKS"
POINTS=$(echo "$JSON" | sed -n 's/.*"startPoints":\[\(\[[^]]*\]\(,\[[^]]*\]\)*\)\].*/\1/p')
[ "$(echo "$POINTS" | grep -o '\[[0-9]*,[0-9]*\]' | wc -l)" = 2 ] || fail "expected two start points: $POINTS"
grep -q 'Window Position=' "$XDG_CONFIG_HOME/RU_Ridudo.conf" || grep -q 'Window%20Position=' "$XDG_CONFIG_HOME/RU_Ridudo.conf" \
    || fail "the window position was not stored"
grep -q "Map%20Path=$WORK/maps" "$XDG_CONFIG_HOME/RU_Ridudo.conf" || fail "the map folder was not remembered"
echo "PASS: editor session"
exit 0
