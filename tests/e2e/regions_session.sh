#!/bin/bash
# Regions with the real editor under Xvfb, driven by xdotool: NewEqualFour
# opened, selection mode by Ctrl+R, a real left drag over the top-left
# quarter, Ctrl+C, Delete takes the quarter away, Ctrl+V, the outline moved
# with the pointer and a click places it where it was; one Ctrl+Z takes the
# whole paste back, and Ctrl+S writes the map without the quarter; pasted
# again and saved, the map is whole and passes the check. The fairness page
# is shown last.
#
# Usage: regions_session.sh RU_Ridudo ridudo-cli
# Exit 77 (skipped) when Xvfb, xdotool, dbus or the accessibility bus is missing.
set -u
EDITOR=$1
CLI=$2
SHOT_PREFIX=regions-
# shellcheck source=session.sh
source "$(cd "$(dirname "$0")" && pwd)/session.sh"

SAMPLE="$(dirname "$EDITOR")/Maps/NewEqualFour.map"
[ -f "$SAMPLE" ] || fail "no sample map at $SAMPLE"
mkdir -p "$WORK/maps"
cp "$SAMPLE" "$WORK/maps/town.map"
write_settings "$(printf 'Map%%20Path=%s' "$WORK/maps")"
cd "$WORK/maps" || fail "no work folder"

blocks_in() {  # map file: the number of blocks
    "$CLI" info "$1" --json 2>/dev/null |
        /usr/bin/python3 -c 'import json, sys; print(len(json.load(sys.stdin)["blocks"]))' 
}
ORIGINAL=$(blocks_in "$WORK/maps/town.map")
[ "$ORIGINAL" -gt 0 ] || fail "ridudo-cli lists no blocks in the sample"

start_editor "$WORK/maps/town.map"
wait_for_window '^Corvasso Map: town$' >/dev/null ||
    $A11Y center "Corvasso Map: town" >/dev/null 2>&1 || fail "the map window did not open"
read -r PX PY _ _ <<<"$(wait_extents "Map picture")" || fail "no map picture"
sleep 0.5

# The screen point of a cell's centre at 1x.
cell_x() { echo $((PX + 4 + 4 * $1 + 2)); }
cell_y() { echo $((PY + 4 + 4 * $1 + 2)); }
selection_text() { $A11Y text "Selection" 2>/dev/null; }
wait_selection() {  # text pattern
    local text
    for _ in $(seq "$TRIES"); do
        text=$(selection_text)
        [[ "$text" =~ $1 ]] && return 0
        tick
    done
    fail "the selection box says '${text:-nothing}', not '$1'"
}

xdotool windowfocus "$FRAME" 2>/dev/null
xdotool mousemove "$(cell_x 40)" "$(cell_y 40)"
sleep 0.3
xdotool key ctrl+r
wait_selection '^Select: drag a box over the map$'

# A real drag over the top-left quarter, cells 0,0 to 31,31.
xdotool mousemove "$(cell_x 0)" "$(cell_y 0)"
sleep 0.2
xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove "$(cell_x $((31 * step / 8)))" "$(cell_y $((31 * step / 8)))"
    sleep 0.05
done
sleep 0.2
shot banding
xdotool mouseup 1
wait_selection '^Selected 32 x 32: [0-9]+ blocks, 1 start point$'
SELECTED=$(selection_text | sed -n 's/^Selected 32 x 32: \([0-9]*\) blocks.*/\1/p')
shot selection

xdotool key ctrl+c
sleep 0.3
xdotool key Delete
wait_selection '^Selected 32 x 32: 0 blocks, 0 start points$'
shot deleted

xdotool key ctrl+v
xdotool mousemove "$(cell_x 24)" "$(cell_y 20)"
sleep 0.2
xdotool mousemove "$(cell_x 23)" "$(cell_y 20)"
wait_selection '^Paste 32 x 32 at 7,4: click to place, Esc cancels$'
shot paste-outline
# Back over the hole: the region's top-left corner on cell 0,0.
xdotool mousemove "$(cell_x 16)" "$(cell_y 16)"
wait_selection '^Paste 32 x 32 at 0,0'
click_at "$(cell_x 16)" "$(cell_y 16)"
wait_selection "^Selected 32 x 32: $SELECTED blocks, 1 start point\$"
shot pasted

# One Ctrl+Z takes the whole paste back (a save would empty the journal,
# so the map is written after the undo).
xdotool key ctrl+z
wait_selection '^Selected 32 x 32: 0 blocks, 0 start points$'
xdotool key ctrl+s
for _ in $(seq "$TRIES"); do
    [ -f "$WORK/maps/town.bak" ] && break
    tick
done
sleep 0.5
[ "$(blocks_in "$WORK/maps/town.map")" = $((ORIGINAL - SELECTED)) ] ||
    fail "after one undo the saved map has $(blocks_in "$WORK/maps/town.map") blocks, not $((ORIGINAL - SELECTED))"

# The region is still there to paste: placed again, the map is whole.
xdotool key ctrl+v
xdotool mousemove "$(cell_x 17)" "$(cell_y 16)"
sleep 0.2
xdotool mousemove "$(cell_x 16)" "$(cell_y 16)"
wait_selection '^Paste 32 x 32 at 0,0'
click_at "$(cell_x 16)" "$(cell_y 16)"
wait_selection "^Selected 32 x 32: $SELECTED blocks, 1 start point\$"
xdotool key ctrl+s
sleep 1
[ "$(blocks_in "$WORK/maps/town.map")" = "$ORIGINAL" ] ||
    fail "after the second paste the saved map has $(blocks_in "$WORK/maps/town.map") blocks, not $ORIGINAL"
REPORT=$("$CLI" check "$WORK/maps/town.map" 2>&1)
[ "$REPORT" = "No errors found." ] || fail "the pasted map does not pass the check: $REPORT"

# The fairness page beside the map: Symmetry > Show Fairness.
xdotool key --delay 150 alt+y f
find_center "Fairness per start point" >/dev/null || fail "no fairness page"
sleep 0.5
shot fairness
xdotool key Escape
xdotool key ctrl+r
sleep 0.3
# Saved just now: File > Exit asks nothing.
exit_editor
echo "PASS: regions session ($SELECTED blocks copied, pasted and undone)"
exit 0
