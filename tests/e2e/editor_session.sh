#!/bin/bash
# A map maker's session with the real editor under Xvfb, driven by xdotool:
# create a map, drag a headquarters block from the palette onto it twice,
# put a start point on each through the popup menu, zoom in and drop a third
# block under the pointer (its outline three times as large), save it with
# Ctrl+S and the file dialog, leave the program; then read the saved map back
# with ridudo-cli and check what it holds. Then two more starts: the first
# ever (no stored position), where the frame opens large enough to work in,
# and one with the frame at its small designed size and a map named on the
# command line; every new window lies wholly inside the workspace.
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
    tick
done
[ -n "$MAPWIN" ] || fail "the new map window did not open"
shot new-map

# The palette's type 4 (an 8 x 8 headquarters site) is in the first column
# of the third row: picture at (7, 119) on the palette, below the menu bar.
PALETTE_X=23
PALETTE_Y=160
# DRAG_SIZE: the size ("WxH") of the outline window that followed the
# pointer during the last drag.
drag_to() {  # x y
    local before ids_before
    before=$(visible_windows)
    ids_before=$(xdotool search --onlyvisible --classname RU_Ridudo 2>/dev/null | sort)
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
    local outline
    outline=$(comm -13 <(echo "$ids_before") \
        <(xdotool search --onlyvisible --classname RU_Ridudo 2>/dev/null | sort) | head -n1)
    DRAG_SIZE=
    [ -n "$outline" ] &&
        DRAG_SIZE=$(xdotool getwindowgeometry "$outline" | sed -n 's/^ *Geometry: //p')
    shot "dragging-to-$1-$2"
    xdotool mouseup 1
    # The drag's picture window goes away once the drop is done.
    for _ in $(seq "$TRIES"); do
        [ "$(visible_windows)" -le "$before" ] && return 0
        tick
    done
    fail "the drag to $1,$2 did not end"
}

# Two drops well inside the map picture. The block lands centred on the
# pointer, so the pointer is then over one of the block's start-point cells.
drag_to 300 250
# An 8 x 8 block at 4 pixels a cell.
[ "$DRAG_SIZE" = 32x32 ] || fail "the outline of a drag at 1x is ${DRAG_SIZE:-not shown}, not 32x32"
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
# The outline has the size the block takes on the zoomed map.
[ "$DRAG_SIZE" = 96x96 ] || fail "the outline of a drag at 3x is ${DRAG_SIZE:-not shown}, not 96x96"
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
    tick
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

# The window's icon is the application's own, in the sizes it is drawn in
# (xprop shows them up to 128 x 128; a block picture is one 48 x 48 image).
icon_sizes() {  # X window
    xprop -id "$1" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' '
}

# The extents "x y w h" of an accessible object, the frame's client area.
extents_of() {  # name [role]
    local e
    for _ in $(seq "$TRIES"); do
        e=$($A11Y extents "$@" 2>/dev/null) && { echo "$e"; return 0; }
        tick
    done
    return 1
}
frame_area() {
    xdotool getwindowgeometry "$FRAME" |
        sed -n -e 's/^ *Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' -e 's/^ *Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p' |
        tr '\n' ' '
}
# A child window (a frame of that name within the editor's frame) lies wholly in the
# workspace: right of the palette, inside the frame, and its file name box
# begins inside it.
inside_workspace() {  # window name
    local fx fy fw fh cx cy cw ch
    read -r fx fy fw fh <<<"$(frame_area)"
    read -r cx cy cw ch <<<"$(extents_of "$1" frame)" || fail "no window '$1'"
    echo "frame $fx,$fy ${fw}x$fh; '$1' at $cx,$cy ${cw}x$ch"
    [ "$cx" -ge $((fx + 140)) ] && [ "$cy" -ge "$fy" ] && [ $((cx + cw)) -le $((fx + fw)) ] &&
        [ $((cy + ch)) -le $((fy + fh)) ] ||
        fail "'$1' at $cx,$cy ${cw}x$ch reaches out of the workspace of the frame at $fx,$fy ${fw}x$fh"
}
# File > Exit with a new map open: "No" to saving it, and the program ends.
exit_discarding() {
    xdotool windowfocus "$FRAME" 2>/dev/null
    xdotool key --delay 150 alt+f x
    local question
    question=$(wait_for_window '^RU_Ridudo$') || fail "no question at Exit"
    sleep 0.3
    xdotool windowfocus "$question" 2>/dev/null
    xdotool key alt+n
    wait_for_end
}
new_map() {  # File > Create > Map, "Ok" for 128 x 128
    xdotool windowfocus "$FRAME" 2>/dev/null
    xdotool key --delay 150 alt+f c m
    local dialog
    dialog=$(wait_for_window '^Create New Map Options$') || fail "no new map dialog"
    xdotool windowfocus "$dialog" 2>/dev/null
    xdotool key Return
    find_center "Corvasso Map: (untitled)" frame >/dev/null || fail "no new map window"
    sleep 0.5
}

# The first start ever: no stored position. The frame opens at its designed
# place, large enough for the palette and a map: four fifths of the screen.
printf '[Settings]\nMap%%20Path=%s\n' "$WORK/maps" >"$XDG_CONFIG_HOME/RU_Ridudo.conf"
start_editor
shot first-start
read -r FX FY FW FH <<<"$(frame_area)"
echo "first start: frame at $FX,$FY ${FW}x$FH"
[ "$FW" -ge 1000 ] && [ "$FH" -ge 800 ] || fail "the first start opens the frame at ${FW}x$FH"
[ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] && [ $((FX + FW)) -le 1280 ] && [ $((FY + FH)) -le 1024 ] ||
    fail "the first start puts the frame at $FX,$FY ${FW}x$FH, off the 1280x1024 screen"
ICONS=$(icon_sizes "$FRAME")
echo "window icon: $ICONS"
for size in 48 64 128; do
    case $ICONS in *"Icon ($size x $size)"*) ;; *) fail "the window icon has no $size x $size picture: $ICONS" ;; esac
done
new_map
shot first-start-map
inside_workspace "Corvasso Map: (untitled)"
exit_discarding

# The frame at its designed size (626 x 221) and a map named on the command
# line, then a new map: both wholly inside the small workspace.
cp "$WORK/maps/e2e-town.map" "$WORK/maps/Loaded.map"
printf '[Settings]\nWindow%%20Position="60,690,9390,3315"\nMap%%20Path=%s\n' "$WORK/maps" \
    >"$XDG_CONFIG_HOME/RU_Ridudo.conf"
start_editor "$WORK/maps/Loaded.map"
find_center "Corvasso Map: Loaded" frame >/dev/null || fail "the named map did not open"
sleep 0.5
shot small-frame-loaded
inside_workspace "Corvasso Map: Loaded"
new_map
shot small-frame-new
inside_workspace "Corvasso Map: (untitled)"
exit_discarding

echo "PASS: editor session"
exit 0
