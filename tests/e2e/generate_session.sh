#!/bin/bash
# Generating a city with the real editor under Xvfb, driven by xdotool:
# File > Create > Generate City..., seed 7 typed into the dialog (the preview
# redraws), the cross plan chosen with the plan list's access key (the caption
# under the preview names it), Enter for "Ok", the new untitled map window
# saved with Ctrl+S, the program left; the saved map passes the map check and
# is byte for byte the city ridudo-cli generate makes from the same settings.
#
# Usage: generate_session.sh RU_Ridudo ridudo-cli
# Exit 77 (skipped) when Xvfb, xdotool, dbus or the accessibility bus is missing.
set -u
EDITOR=$1
CLI=$2
SHOT_PREFIX=generate-
# shellcheck source=session.sh
source "$(cd "$(dirname "$0")" && pwd)/session.sh"

mkdir -p "$WORK/maps"
write_settings "$(printf 'Map%%20Path=%s' "$WORK/maps")"
cd "$WORK/maps" || fail "no work folder"
start_editor

# File > Create > Generate City..., by its access keys.
xdotool key --delay 150 alt+f c g
DIALOG=$(wait_for_window '^Generate City$') || fail "no Generate City dialog"
sleep 0.5
shot dialog
read -r SX SY <<<"$($A11Y center Seed --in 'Generate City')" || fail "no seed field"
click_at "$SX" "$SY"
xdotool key ctrl+a
xdotool type --delay 30 7
sleep 0.5
shot seed-7
# Alt+L reaches the plan list through its label; two steps down is "cross".
xdotool key alt+l
xdotool key --delay 200 Down Down
CAPTION=
for _ in $(seq "$TRIES"); do
    # The caption is a label whose name is its text.
    CAPTION=$($A11Y names label --in 'Generate City' 2>/dev/null | grep ' plan')
    case "$CAPTION" in *"cross plan."*) break ;; esac
    tick
done
case "$CAPTION" in
    *"4 players, cross plan."*) ;;
    *) fail "the caption does not name the cross plan: $CAPTION" ;;
esac
shot cross
xdotool key Return
MAPWIN=
for _ in $(seq "$TRIES"); do
    MAPWIN=$($A11Y center "Corvasso Map: (untitled)" 2>/dev/null) && break
    tick
done
[ -n "$MAPWIN" ] || fail "the generated city did not open in a new map window"
sleep 0.5
shot city

xdotool windowfocus "$FRAME" 2>/dev/null
sleep 0.3
xdotool key ctrl+s
SAVE=$(wait_for_window '^Save As$') || fail "no save dialog for the unsaved city"
sleep 0.5
xdotool windowfocus "$SAVE" 2>/dev/null
xdotool type --delay 20 "$WORK/maps/city"
xdotool key Return
for _ in $(seq "$TRIES"); do
    [ -f "$WORK/maps/city.map" ] && break
    tick
done
[ -f "$WORK/maps/city.map" ] || fail "the city was not saved"
sleep 0.5
exit_editor

REPORT=$("$CLI" check "$WORK/maps/city.map" 2>&1)
[ "$REPORT" = "No errors found." ] || fail "the saved city does not pass the check: $REPORT"
"$CLI" generate "$WORK/expected.map" --size 128 --players 4 --seed 7 --style cross >/dev/null \
    || fail "ridudo-cli generate failed"
cmp "$WORK/maps/city.map" "$WORK/expected.map" || fail "the editor's city is not ridudo-cli's"
echo "PASS: generate session"
exit 0
