#!/bin/bash
# File > Compare With in the real editor under Xvfb, driven by xdotool:
# NewEqualFour opened and zoomed to 8x, so that the map scrolls; File >
# Compare With (by its access keys) and the file dialog pick a copy in which
# one block was moved. The changes list beside the map holds that one
# change, and a click on it brings the block to the middle of the map area.
# View > Show Problems off ends the comparison; the map file is untouched.
#
# Usage: compare_session.sh RU_Ridudo ridudo-cli
# Exit 77 (skipped) when Xvfb, xdotool, dbus or the accessibility bus is missing.
set -u
EDITOR=$1
CLI=$2
SHOT_PREFIX=compare-
# shellcheck source=session.sh
source "$(cd "$(dirname "$0")" && pwd)/session.sh"

SAMPLE="$(dirname "$EDITOR")/Maps/NewEqualFour.map"
[ -f "$SAMPLE" ] || fail "no sample map at $SAMPLE"
mkdir -p "$WORK/maps"
cp "$SAMPLE" "$WORK/maps/town.map"
# The copy: the 8 x 8 block at 12,12 (type 16) stands at 40,40 instead.
grep -q $'^  12  12  16\r$' "$WORK/maps/town.map" || fail "the sample has no block 16 at 12,12"
sed $'s/^  12  12  16\r$/  40  40  16\r/' "$WORK/maps/town.map" >"$WORK/maps/moved.map"
CHANGE='moved block 16 from 40,40 to 12,12 (8x8)'
[ "$("$CLI" diff "$WORK/maps/moved.map" "$WORK/maps/town.map")" = "$CHANGE" ] ||
    fail "ridudo-cli does not see the one move in the copy"
BEFORE=$(md5sum <"$WORK/maps/town.map")
write_settings "$(printf 'Map%%20Path=%s' "$WORK/maps")"
cd "$WORK/maps" || fail "no work folder"

start_editor "$WORK/maps/town.map"
find_center "Corvasso Map: town" >/dev/null || fail "the map window did not open"
wait_extents "Map picture" >/dev/null || fail "no map picture"
sleep 0.5

# Zoom in to 8x with the keys: the map no longer fits its area.
xdotool windowfocus "$FRAME" 2>/dev/null
for _ in 1 2 3 4 5 6; do
    [ "$($A11Y text "Zoom level" 2>/dev/null)" = "Zoom: 8x" ] && break
    xdotool key ctrl+equal
    sleep 0.4
done
[ "$($A11Y text "Zoom level" 2>/dev/null)" = "Zoom: 8x" ] || fail "the map did not zoom to 8x"

# File > Compare With: the dialog starts on the map's own file; the copy is
# typed over it.
xdotool key --delay 150 alt+f m
DIALOG=$(wait_for_window '^Compare With$') || fail "no Compare With dialog"
sleep 0.5
shot dialog
xdotool windowfocus "$DIALOG" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "$WORK/maps/moved.map"
xdotool key Return
wait_gone '^Compare With$' || fail "the dialog did not close"

# One change in the list.
ITEMS=
for _ in $(seq "$TRIES"); do
    ITEMS=$($A11Y items "Changes list" 2>/dev/null) && [ -n "$ITEMS" ] && break
    tick
done
[ "$ITEMS" = "$CHANGE" ] || fail "the changes list holds '${ITEMS:-nothing}', not the one move"
shot listed

# The block's middle on the screen (cell 16,16 of the zoomed picture) and
# the middle of the map area without its scroll bars.
block_middle() {
    local px py
    read -r px py _ _ <<<"$($A11Y extents "Map picture")"
    echo $((px + (4 + 4 * 16) * 8)) $((py + (4 + 4 * 16) * 8))
}
read -r AX AY AW AH <<<"$(wait_extents "Map area")" || fail "no map area"
MIDX=$((AX + (AW - 17) / 2))
MIDY=$((AY + (AH - 17) / 2))
read -r BX BY <<<"$(block_middle)"
FAR=$(( (BX - MIDX) * (BX - MIDX) + (BY - MIDY) * (BY - MIDY) ))
[ "$FAR" -gt 10000 ] || fail "the block is in the middle already: the click would prove nothing"

click_named "$CHANGE" "list item"
CENTRED=
for _ in $(seq "$TRIES"); do
    read -r BX BY <<<"$(block_middle)"
    if [ $((BX - MIDX)) -ge -20 ] && [ $((BX - MIDX)) -le 20 ] &&
        [ $((BY - MIDY)) -ge -20 ] && [ $((BY - MIDY)) -le 20 ]; then
        CENTRED=1
        break
    fi
    tick
done
shot centred
[ -n "$CENTRED" ] || fail "the block is at $BX,$BY after the click, not in the middle $MIDX,$MIDY"

# View > Show Problems off: the list goes.
xdotool key --delay 150 alt+v p
for _ in $(seq "$TRIES"); do
    ITEMS=$($A11Y items "Changes list" 2>/dev/null) || break
    [ -z "$ITEMS" ] && break
    tick
done
[ -z "$ITEMS" ] || fail "the changes list still shows after Show Problems was turned off"
shot ended

# Nothing was changed: File > Exit asks nothing, and the file is as it was.
exit_editor
[ "$(md5sum <"$WORK/maps/town.map")" = "$BEFORE" ] || fail "the map file was changed"
echo "PASS: compare session (one move listed and centred)"
exit 0
