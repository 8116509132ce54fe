#!/bin/bash
# A scenario designer's session with the real editor under Xvfb, driven by
# xdotool and found through the accessibility bus, as a screen reader sees
# the windows: create a scenario on NewEqualFour.map, add a player, place a
# unit by clicking the magnified map, add a "Unit Location" condition whose
# point is picked on the map, save it through the file dialog and check the
# file with ridudo-cli. Then load the sample scenario, save it under a new
# name and compare the two files byte for byte. Last, open a scenario with a
# unit of no player, run Check Scenario by its key and read the problems list.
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
read -r SX SY SW SH <<<"$($A11Y extents "Magnified map")" || fail "no magnified map"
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
read -r MX MY MW MH <<<"$($A11Y extents "Map picture" --in "Select Target Point")" ||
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

# Ctrl+S on a never-saved scenario asks for a name.
xdotool key ctrl+s
SAVE=$(wait_for_window '^Save As$') || fail "no save dialog"
sleep 0.5
xdotool windowfocus "$SAVE" 2>/dev/null
xdotool type --delay 20 "$WORK/scenarios/e2e-plot"
xdotool key Return
for _ in $(seq 50); do
    [ -f "$WORK/scenarios/e2e-plot.sce" ] && break
    sleep 0.1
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
# The file dialog's name completion may leave its list open: close it.
xdotool key Escape
sleep 0.3
click_named "File" "menu item"
sleep 0.3
click_named "Save as" "menu item"
SAVE=$(wait_for_window '^Save As$') || fail "no save dialog for the sample"
sleep 0.5
xdotool windowfocus "$SAVE" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 20 "$WORK/scenarios/Sample-copy.sce"
xdotool key Return
for _ in $(seq 50); do
    [ -f "$WORK/scenarios/Sample-copy.sce" ] && break
    sleep 0.1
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
xdotool key Escape
sleep 0.3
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
# Read again while the bus is slow to answer, as find_center does.
LISTED=
STATUS=
for _ in $(seq 40); do
    PROBLEMS=$($A11Y names "list item" --in "$FAULTY" 2>/dev/null)
    if echo "$PROBLEMS" | grep -q "at 20,20 belongs to player 7, who does not exist"; then
        LISTED=yes
        STATUS=$($A11Y text "Check status" --in "$FAULTY" 2>/dev/null)
        [ "$STATUS" = "1 problem:" ] && break
    fi
    sleep 0.2
done
echo "$PROBLEMS"
[ -n "$LISTED" ] || fail "the problems list does not name the unit of no player"
[ "$STATUS" = "1 problem:" ] || fail "wrong check status: $STATUS"
# Its window is unchanged, so the program still ends without a question.

# File > Exit: nothing is unsaved, so the program ends without a question.
exit_editor

JSON=$("$CLI" scenario "$WORK/scenarios/e2e-plot.sce" --json --map-dir "$WORK/maps" 2>&1 | tr -d ' \n\r\t')
echo "$JSON"
echo "$JSON" | grep -q '"mapName":"NewEqualFour.map"' || fail "wrong map"
echo "$JSON" | grep -q '"name":"E2EBoss","pid":2' || fail "the player is missing"
echo "$JSON" | grep -q "\"x\":$UNIT_X,\"y\":$UNIT_Y" || fail "no unit at $UNIT_X,$UNIT_Y"
echo "$JSON" | grep -q "\"entry\":\"VCOND71${POINT_X}${POINT_Y}" || fail "no unit location condition at $POINT_X,$POINT_Y"
echo "PASS: scenario session"
exit 0
