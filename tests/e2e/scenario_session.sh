#!/bin/bash
# A scenario designer's session with the real editor under Xvfb, driven by
# xdotool and found through the accessibility bus, as a screen reader sees
# the windows: create a scenario on NewEqualFour.map, add a player, place a
# unit by clicking the magnified map, add a "Unit Location" condition whose
# point is picked on the map, save it through the file dialog and check the
# file with ridudo-cli. Then load the sample scenario, save it under a new
# name and compare the two files byte for byte. Then open a scenario with a
# unit of no player, run Check Scenario by its key and read the problems list.
# Last, change both windows and choose File > Exit: each closing question
# comes with its own window in front (the windows are cascaded, so they
# overlap, and a part of the overlap is compared with how it looked with
# either window in front).
#
# Usage: scenario_session.sh RU_Ridudo ridudo-cli
# Exit 77 (skipped) when Xvfb, xdotool, dbus or the accessibility bus is missing.
set -u
EDITOR=$1
CLI=$2
SHOT_PREFIX=scenario-
# shellcheck source=session.sh
source "$(cd "$(dirname "$0")" && pwd)/session.sh"

mkdir -p "$WORK/maps" "$WORK/scenarios"
BIN_DIR=$(dirname "$EDITOR")
cp "$BIN_DIR/Maps/NewEqualFour.map" "$BIN_DIR/Maps/Sample.sce" "$WORK/maps/"
write_settings "$(printf 'Map%%20Path=%s\nScenario%%20Path=%s' "$WORK/maps" "$WORK/scenarios")"
cd "$WORK" || fail "no work folder"
start_editor

# File > Create > Scenario.
xdotool key --delay 150 alt+f c s
find_center "Corvasso Scenario: Untitled" >/dev/null || fail "no scenario window"
shot new

# A player: "Add Player" on the Player Settings tab, confirmed as proposed
# but for its name.
click_named "Player Settings" "page tab"
click_named "Add Player" "push button"
PLAYER=$(wait_for_window '^Edit Player$') || fail "no player dialog"
xdotool windowfocus "$PLAYER" 2>/dev/null
sleep 0.3
shot player-dialog
xdotool key ctrl+a
xdotool type --delay 20 "E2E Boss"
xdotool key Return
wait_gone '^Edit Player$' || fail "the player dialog stayed open"
find_center "2   E2E Boss" >/dev/null || fail "the new player is not listed"
shot player-added

# A unit: click cell (7, 4) of the magnified map, which shows the map's
# top-left corner three times enlarged (12 pixels a cell, after the 4-pixel
# margin that becomes 12).
click_named "Unit Placement" "page tab"
read -r SX SY SW SH <<<"$(wait_extents "Magnified map")" || fail "no magnified map"
[ -n "${SH:-}" ] || fail "no magnified map"
UNIT_X=7
UNIT_Y=4
click_at $((SX + 12 + 12 * UNIT_X + 6)) $((SY + 12 + 12 * UNIT_Y + 6))
UNIT=$(wait_for_window '^Edit Unit$') || fail "no unit dialog"
xdotool windowfocus "$UNIT" 2>/dev/null
sleep 0.3
shot unit-dialog
xdotool key Return
wait_gone '^Edit Unit$' || fail "the unit dialog stayed open"
shot unit-placed

# A "Unit Location" condition with its point picked on the map.
click_named "Victory Conditions" "page tab"
click_named "Add Condition" "push button"
VICTORY=$(wait_for_window '^Edit Victory Condition$') || fail "no condition dialog"
xdotool windowfocus "$VICTORY" 2>/dev/null
sleep 0.3
click_named "Income Requirement" "combo box" --in "Edit Victory Condition"
sleep 0.3
xdotool key --delay 100 Home
for _ in 1 2 3 4 5 6; do xdotool key Down; sleep 0.05; done
xdotool key Return
sleep 0.3
shot condition-dialog
click_named "Pick the point on the map" "push button" --in "Edit Victory Condition"
POINT=$(wait_for_window '^Select Target Point$') || fail "no coordinate dialog"
sleep 0.3
read -r MX MY MW MH <<<"$(wait_extents "Map picture" --in "Select Target Point")" ||
    fail "no map in the coordinate dialog"
[ -n "${MH:-}" ] || fail "no map in the coordinate dialog"
POINT_X=20
POINT_Y=30
click_at $((MX + 4 + 4 * POINT_X + 2)) $((MY + 4 + 4 * POINT_Y + 2))
shot point-picked
click_named "OK" "push button" --in "Select Target Point"
wait_gone '^Select Target Point$' || fail "the coordinate dialog stayed open"
xdotool windowfocus "$VICTORY" 2>/dev/null
click_named "OK" "push button" --in "Edit Victory Condition"
wait_gone '^Edit Victory Condition$' || fail "the condition dialog stayed open"
shot condition-added

# Ctrl+S on a never-saved scenario asks for a name. With no window manager
# to hand the keyboard back after the dialogs, the frame takes it.
xdotool windowfocus "$FRAME" 2>/dev/null
sleep 0.3
xdotool key ctrl+s
SAVE=$(wait_for_window '^Save As$') || fail "no save dialog"
sleep 0.5
xdotool windowfocus "$SAVE" 2>/dev/null
xdotool type --delay 20 "$WORK/scenarios/e2e-plot"
xdotool key Return
for _ in $(seq "$TRIES"); do
    [ -f "$WORK/scenarios/e2e-plot.sce" ] && break
    tick
done
[ -f "$WORK/scenarios/e2e-plot.sce" ] || fail "the scenario was not saved"
find_center "Corvasso Scenario: e2e-plot" >/dev/null || fail "the caption did not follow the name"
shot saved

# The sample scenario, loaded and saved under a new name, byte for byte.
xdotool windowfocus "$FRAME" 2>/dev/null
xdotool key --delay 150 alt+f l s
OPEN=$(wait_for_window '^Open$') || fail "no open dialog"
sleep 0.5
xdotool windowfocus "$OPEN" 2>/dev/null
xdotool type --delay 20 "$WORK/maps/Sample.sce"
xdotool key Return
find_center "Corvasso Scenario: Sample" >/dev/null || fail "the sample scenario did not open"
shot sample
wait_gone '^Open$' || fail "the open dialog stayed open"
click_named "File" "menu item"
sleep 0.3
click_named "Save as" "menu item"
SAVE=$(wait_for_window '^Save As$') || fail "no save dialog for the sample"
sleep 0.5
xdotool windowfocus "$SAVE" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "$WORK/scenarios/Sample-copy.sce"
xdotool key Return
for _ in $(seq "$TRIES"); do
    [ -f "$WORK/scenarios/Sample-copy.sce" ] && break
    tick
done
cmp "$WORK/maps/Sample.sce" "$WORK/scenarios/Sample-copy.sce" || fail "the sample changed on its way through"

# Check Scenario (F7) on a scenario whose unit belongs to no player: the
# report in its box, then the problems list below the pages.
FIXTURES="$HERE/../fixtures/scenario_document/check"
cp "$FIXTURES/unit_owner.sce" "$WORK/maps/"
FAULTY="Corvasso Scenario: unit_owner"
xdotool windowfocus "$FRAME" 2>/dev/null
xdotool key --delay 150 alt+f l s
OPEN=$(wait_for_window '^Open$') || fail "no open dialog for the faulty scenario"
sleep 0.5
xdotool windowfocus "$OPEN" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "$WORK/maps/unit_owner.sce"
xdotool key Return
find_center "$FAULTY" >/dev/null || fail "the faulty scenario did not open"
wait_gone '^Open$' || fail "the open dialog stayed open"
click_named "Player Settings" "page tab" --in "$FAULTY"
click_named "1   User" "list item" --in "$FAULTY"
xdotool key F7
wait_for_window 'Scenario Validation$' >/dev/null || fail "F7 showed no check report"
sleep 0.3
shot check-report
xdotool key Return
wait_gone 'Scenario Validation$' || fail "the check report stayed open"
sleep 0.3
shot check-list
# The list names the unit of no player, and its status counts one problem.
PROBLEMS=
STATUS=
UNTIL=$((SECONDS + PATIENCE))
while [ "$SECONDS" -lt "$UNTIL" ]; do
    PROBLEMS=$($A11Y items "Scenario problems list" --in "$FAULTY" 2>/dev/null)
    STATUS=$($A11Y names label --in "$FAULTY" 2>/dev/null | grep -x "[0-9]* problems*:")
    echo "$PROBLEMS" | grep -q "at 20,20 belongs to player 7, who does not exist" &&
        [ "$STATUS" = "1 problem:" ] && break
    sleep 0.2
done
echo "$PROBLEMS" | grep -q "at 20,20 belongs to player 7, who does not exist" ||
    fail "the problems list does not name the unit of no player: $PROBLEMS"
[ "$STATUS" = "1 problem:" ] || fail "wrong check status: $STATUS"

# Its window is unchanged: closing it asks nothing.
xdotool windowfocus "$FRAME" 2>/dev/null
xdotool key ctrl+F4
for _ in $(seq "$TRIES"); do
    $A11Y center "$FAULTY" >/dev/null 2>&1 || break
    tick
done
$A11Y center "$FAULTY" >/dev/null 2>&1 && fail "Ctrl+F4 did not close the checked scenario"

# ---- The questions at Exit ----------------------------------------------
WIN_A="Corvasso Scenario: e2e-plot"
WIN_B="Corvasso Scenario: Sample-copy"
find_center "$WIN_B" >/dev/null || fail "the saved copy's caption did not follow its name"
click_named "Window" "menu item"
sleep 0.3
click_named "Cascade" "menu item"
sleep 0.5
read -r AX AY AW AH <<<"$($A11Y extents "$WIN_A" "frame")"
read -r BX BY BW BH <<<"$($A11Y extents "$WIN_B" "frame")"
[ -n "${AH:-}" ] && [ -n "${BH:-}" ] || fail "the scenario windows are not found"

inside() {  # x y left top width height
    [ "$1" -ge "$3" ] && [ "$1" -lt $(($3 + $5)) ] && [ "$2" -ge "$4" ] && [ "$2" -lt $(($4 + $6)) ]
}
# Brings a window to the front with a click on a part of it that the other
# window does not cover: its title bar, or else its lower right corner.
activate() {  # x y w h  (of the window) ox oy ow oh (of the other)
    local px=$(($1 + 60)) py=$(($2 + 8))
    if inside "$px" "$py" "$5" "$6" "$7" "$8"; then
        px=$(($1 + $3 - 4))
        py=$(($2 + $4 - 4))
    fi
    click_at "$px" "$py"
    sleep 0.4
}
# Part of where the windows overlap, below both title bars and tab strips.
LEFT=$((AX > BX ? AX : BX))
TOP=$((AY > BY ? AY : BY))
RIGHT=$((AX + AW < BX + BW ? AX + AW : BX + BW))
BOTTOM=$((AY + AH < BY + BH ? AY + AH : BY + BH))
CX=$((LEFT + 10))
CY=$((TOP + 60))
CW=$((RIGHT - CX - 10 < 240 ? RIGHT - CX - 10 : 240))
CH=$((BOTTOM - CY - 10 < 120 ? BOTTOM - CY - 10 : 120))
[ "$CW" -gt 40 ] && [ "$CH" -gt 40 ] || fail "the cascaded windows hardly overlap"
crop() {  # file
    import -window root -crop "${CW}x${CH}+${CX}+${CY}" +repage "$1" 2>/dev/null
}
differ() {  # a b: the number of pixels that differ
    compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | awk '{printf "%d\n", $1}'
}
command -v import >/dev/null && command -v compare >/dev/null || fail "ImageMagick is missing"

# Both windows changed, each showing another page.
activate "$AX" "$AY" "$AW" "$AH" "$BX" "$BY" "$BW" "$BH"
click_named "Plot Information" "page tab" --in "$WIN_A"
click_named "Scenario Name:" "text" --in "$WIN_A"
xdotool key End
xdotool type --delay 20 " A"
xdotool key Tab
click_named "Game Settings" "page tab" --in "$WIN_A"
activate "$BX" "$BY" "$BW" "$BH" "$AX" "$AY" "$AW" "$AH"
click_named "Scenario Name:" "text" --in "$WIN_B"
xdotool key End
xdotool type --delay 20 " B"
xdotool key Tab
sleep 0.3
# How the overlap looks with either window in front.
crop "$WORK/front-b.png"
activate "$AX" "$AY" "$AW" "$AH" "$BX" "$BY" "$BW" "$BH"
crop "$WORK/front-a.png"
APART=$(differ "$WORK/front-a.png" "$WORK/front-b.png")
[ "${APART:-0}" -gt 200 ] || fail "the two windows look alike where they overlap ($APART)"
# The window created later in front: the first question is about the other.
activate "$BX" "$BY" "$BW" "$BH" "$AX" "$AY" "$AW" "$AH"
shot before-exit
xdotool key --delay 150 alt+f x
for WANT in a b; do
    QUESTION=$(wait_for_window '^RU_Ridudo$') || fail "no closing question for window $WANT"
    sleep 0.6
    crop "$WORK/asked-$WANT.png"
    shot "exit-question-$WANT"
    ASKED=$(question_text)
    echo "$ASKED" | grep -q "Save changes to scenario:" || fail "not a closing question: $ASKED"
    TO_A=$(differ "$WORK/asked-$WANT.png" "$WORK/front-a.png")
    TO_B=$(differ "$WORK/asked-$WANT.png" "$WORK/front-b.png")
    echo "question $WANT: $TO_A pixels from window a in front, $TO_B from b"
    if [ "$WANT" = a ]; then
        [ "$TO_A" -lt "$TO_B" ] || fail "the first question came with the other window in front"
    else
        [ "$TO_B" -lt "$TO_A" ] || fail "the second question came with the other window in front"
    fi
    xdotool windowfocus "$QUESTION" 2>/dev/null
    click_named "No" "push button" --in RU_Ridudo
    # The next question has the same title: wait for this box to go. After
    # the last one the program ends, which is no fault here.
    for _ in $(seq "$TRIES"); do
        xdotool search --onlyvisible --name '^RU_Ridudo$' 2>/dev/null | grep -qx "$QUESTION" || break
        sleep 0.1
    done
    xdotool search --onlyvisible --name '^RU_Ridudo$' 2>/dev/null | grep -qx "$QUESTION" &&
        fail "the question stayed open"
    sleep 0.3
done
wait_for_end

JSON=$("$CLI" scenario "$WORK/scenarios/e2e-plot.sce" --json --map-dir "$WORK/maps" 2>&1 | tr -d ' \n\r\t')
echo "$JSON"
echo "$JSON" | grep -q '"mapName":"NewEqualFour.map"' || fail "wrong map"
echo "$JSON" | grep -q '"name":"E2EBoss","pid":2' || fail "the player is missing"
echo "$JSON" | grep -q "\"x\":$UNIT_X,\"y\":$UNIT_Y" || fail "no unit at $UNIT_X,$UNIT_Y"
echo "$JSON" | grep -q "\"entry\":\"VCOND71${POINT_X}${POINT_Y}" || fail "no unit location condition at $POINT_X,$POINT_Y"
echo "PASS: scenario session"
exit 0
