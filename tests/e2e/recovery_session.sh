#!/bin/bash
# Recovery after a crash, with the real editor under Xvfb: open a sample map
# and delete a block with the D key, create a scenario and type its name,
# wait for the recovery copies, kill the program (-9), start it again,
# choose "Restore" in the recovery dialog, save both documents and check that
# what was saved is what the windows held before the kill; then a clean exit
# leaves no recovery folder behind. Between the kill and the new start
# another program adds a line to the map: saving the restored map asks
# before it replaces that line (No keeps it; Yes then writes the restored
# map, and the backup holds the line).
#
# The copies are written every second here: RIDUDO_RECOVERY_INTERVAL_MS
# shortens the minute between copies for this test.
#
# Usage: recovery_session.sh RU_Ridudo ridudo-cli
# Exit 77 (skipped) when Xvfb, xdotool, dbus or the accessibility bus is missing.
set -u
EDITOR=$1
CLI=$2
SHOT_PREFIX=recovery-
# shellcheck source=session.sh
source "$(cd "$(dirname "$0")" && pwd)/session.sh"

mkdir -p "$WORK/maps" "$WORK/scenarios" "$WORK/data"
BIN_DIR=$(dirname "$EDITOR")
cp "$BIN_DIR/Maps/NewEqualFour.map" "$WORK/maps/"
MAP="$WORK/maps/NewEqualFour.map"
write_settings "$(printf 'Map%%20Path=%s\nScenario%%20Path=%s' "$WORK/maps" "$WORK/scenarios")"
export XDG_DATA_HOME="$WORK/data"
export RIDUDO_RECOVERY_INTERVAL_MS=1000
RECOVERY="$XDG_DATA_HOME/RU_Ridudo/recovery"
cd "$WORK" || fail "no work folder"

block_count() {  # map file
    "$CLI" info "$1" --json 2>/dev/null |
        /usr/bin/python3 -c 'import json, sys; print(len(json.load(sys.stdin)["blocks"]))' 2>/dev/null
}
BLOCKS_BEFORE=$(block_count "$MAP")
[ "$BLOCKS_BEFORE" -gt 0 ] || fail "the sample map has no blocks"

# The copy of the given kind (map or scenario) in the run's folder, once its
# sidecar is there.
copy_of() {  # kind
    local side
    side=$(grep -l "\"kind\": \"$1\"" "$RECOVERY"/run-*/doc*.json 2>/dev/null | head -n1)
    [ -n "$side" ] || return 1
    if [ "$1" = map ]; then echo "${side%.json}.map"; else echo "${side%.json}.sce"; fi
}

start_editor

# File > Load > Map, the sample map.
xdotool key --delay 150 alt+f l m
OPEN=$(wait_for_window '^Open$') || fail "no open dialog"
sleep 0.5
xdotool windowfocus "$OPEN" 2>/dev/null
xdotool type --delay 20 "$MAP"
xdotool key Return
wait_gone '^Open$' || fail "the open dialog stayed open"
xdotool windowfocus "$FRAME" 2>/dev/null
click_named "Corvasso Map: NewEqualFour"
read -r PX PY PW PH <<<"$(wait_extents "Map picture")" || fail "no map picture"
[ -n "${PH:-}" ] || fail "no map picture"
# Cell (13, 13): inside the sample's first block; D takes it away.
xdotool mousemove $((PX + 4 + 4 * 13 + 2)) $((PY + 4 + 4 * 13 + 2))
sleep 0.2
xdotool mousemove $((PX + 4 + 4 * 13 + 3)) $((PY + 4 + 4 * 13 + 2))
sleep 0.3
xdotool key d
sleep 0.3
shot map-edited

# File > Create > Scenario, and a name typed on its first page; Tab leaves
# the box, which stores the name.
xdotool windowfocus "$FRAME" 2>/dev/null
xdotool key --delay 150 alt+f c s
find_center "Corvasso Scenario: Untitled" >/dev/null || fail "no scenario window"
click_named "Scenario Name:" "text"
xdotool key ctrl+a
xdotool type --delay 20 "Crash Test Plot"
xdotool key Tab
sleep 0.3
shot scenario-edited

# Both copies, with the edits in them.
MAP_COPY=
SCE_COPY=
for _ in $(seq "$TRIES"); do
    MAP_COPY=$(copy_of map) && SCE_COPY=$(copy_of scenario) &&
        [ "$(block_count "$MAP_COPY")" = $((BLOCKS_BEFORE - 1)) ] &&
        grep -q 'SCENARIONAME {Crash Test Plot}' "$SCE_COPY" && break
    MAP_COPY=
    tick
done
[ -n "$MAP_COPY" ] || fail "no recovery copies with the edits ($(ls -R "$RECOVERY" 2>&1))"
cp "$MAP_COPY" "$WORK/map-before-kill"
cp "$SCE_COPY" "$WORK/scenario-before-kill"
grep -q "\"original\": \"$MAP\"" "${MAP_COPY%.map}.json" || fail "the map's sidecar does not name its file"
# Copies are kept away from the documents.
[ "$(ls "$WORK/maps")" = "NewEqualFour.map" ] || fail "something was written beside the map: $(ls "$WORK/maps")"

# The crash.
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null
APP_PID=
cmp -s "$MAP" "$BIN_DIR/Maps/NewEqualFour.map" || fail "the original map changed"
# Another program changes the map while the editor is down.
printf "' added by another program\r\n" >>"$MAP"
cp "$MAP" "$WORK/map-changed-outside"

# The next start offers both copies.
start_editor
DIALOG=$(wait_for_window '^Recover Unsaved Work$') || fail "no recovery dialog"
sleep 0.5
shot dialog
ROWS=$($A11Y names "table cell" --in "Recover Unsaved Work" 2>/dev/null | tr '\n' ' ')
echo "offered: $ROWS"
xdotool windowfocus "$DIALOG" 2>/dev/null
click_named "Restore" "push button" --in "Recover Unsaved Work"
wait_gone '^Recover Unsaved Work$' || fail "the recovery dialog stayed open"
find_center "Corvasso Scenario: Untitled" >/dev/null || fail "the scenario was not restored"
sleep 0.5
shot restored

# Save the map: Ctrl+S would write the file it came from, but another program
# changed that file after the copy was taken: the editor asks first.
click_named "Corvasso Map: NewEqualFour"
xdotool key ctrl+s
QUESTION=$(wait_for_window '^RU_Ridudo$') || fail "saving the restored map asked nothing"
sleep 0.5
shot outside-change-question
ASKED=$(question_text)
echo "asked: $ASKED"
echo "$ASKED" | grep -q "was changed by another program" || fail "not the outside-change question: $ASKED"
# No: the other program's line stays.
xdotool windowfocus "$QUESTION" 2>/dev/null
click_named "No" "push button" --in RU_Ridudo
wait_gone '^RU_Ridudo$' || fail "the question stayed open"
sleep 0.3
cmp -s "$MAP" "$WORK/map-changed-outside" || fail "No still wrote the restored map"
[ ! -f "$WORK/maps/NewEqualFour.bak" ] || fail "No still made a backup"
# Yes: the restored map is written.
click_named "Corvasso Map: NewEqualFour"
xdotool key ctrl+s
QUESTION=$(wait_for_window '^RU_Ridudo$') || fail "the second save asked nothing"
sleep 0.5
xdotool windowfocus "$QUESTION" 2>/dev/null
click_named "Yes" "push button" --in RU_Ridudo
wait_gone '^RU_Ridudo$' || fail "the question stayed open"
for _ in $(seq "$TRIES"); do
    [ -f "$WORK/maps/NewEqualFour.bak" ] && break
    tick
done
[ -f "$WORK/maps/NewEqualFour.bak" ] || fail "the restored map was not saved to its file"
sleep 0.3

# Save the scenario: never saved, so the file dialog asks for a name.
click_named "Scenario Name:" "text"
xdotool key ctrl+s
SAVE=$(wait_for_window '^Save As$') || fail "no save dialog for the scenario"
sleep 0.5
xdotool windowfocus "$SAVE" 2>/dev/null
xdotool type --delay 20 "$WORK/scenarios/crash"
xdotool key Return
for _ in $(seq "$TRIES"); do
    [ -f "$WORK/scenarios/crash.sce" ] && break
    tick
done
[ -f "$WORK/scenarios/crash.sce" ] || fail "the restored scenario was not saved"
shot saved

exit_editor

diff "$WORK/map-before-kill" "$MAP" || fail "the saved map is not what the window held before the kill"
cmp -s "$WORK/maps/NewEqualFour.bak" "$WORK/map-changed-outside" ||
    fail "the backup does not hold the other program's line"
[ "$(block_count "$MAP")" = $((BLOCKS_BEFORE - 1)) ] || fail "the deleted block is back"
cmp "$WORK/scenario-before-kill" "$WORK/scenarios/crash.sce" ||
    fail "the saved scenario is not what the window held before the kill"
JSON=$("$CLI" scenario "$WORK/scenarios/crash.sce" --json --map-dir "$WORK/maps" 2>&1 | tr -d '\n\r')
echo "$JSON" | grep -q '"Crash Test Plot"' || fail "the scenario's name is lost: $JSON"
# A clean exit leaves nothing to offer.
[ -z "$(ls -A "$RECOVERY" 2>/dev/null)" ] || fail "recovery copies left after a clean exit: $(ls -R "$RECOVERY")"
echo "PASS: recovery session"
exit 0
