#!/bin/bash
# Every shortcut of the frame, the map window and the scenario window,
# pressed with xdotool as a person does, each right after the usual way of
# getting there (the program's start, File > Load, File > Create; no menu
# opened since), and what it does checked from outside: the help page asked
# for, the About box shown, the file written with its backup, the tab
# selected, a player deleted and brought back, the zoom changed, the window
# closed.
#
# Usage: keys_session.sh RU_Ridudo ridudo-cli
# Exit 77 (skipped) when Xvfb, xdotool, dbus or the accessibility bus is missing.
set -u
EDITOR=$1
CLI=$2
SHOT_PREFIX=keys-
# shellcheck source=session.sh
source "$(cd "$(dirname "$0")" && pwd)/session.sh"

mkdir -p "$WORK/maps" "$WORK/scenarios" "$WORK/bin"
BIN_DIR=$(dirname "$EDITOR")
cp "$BIN_DIR/Maps/NewEqualFour.map" "$BIN_DIR/Maps/Sample.sce" "$WORK/maps/"
write_settings "$(printf 'Map%%20Path=%s\nScenario%%20Path=%s' "$WORK/maps" "$WORK/scenarios")"
# The help page goes to a stand-in viewer that notes each request.
HELP_LOG="$WORK/help.log"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$HELP_LOG" >"$WORK/bin/xdg-open"
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"
unset XDG_CURRENT_DESKTOP KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID DESKTOP_SESSION
cd "$WORK" || fail "no work folder"
start_editor

helps() { [ -f "$HELP_LOG" ] && wc -l <"$HELP_LOG" || echo 0; }
expect_help() {  # count so far; the key's name
    for _ in $(seq "$TRIES"); do
        [ "$(helps)" -gt "$1" ] && return 0
        tick
    done
    fail "$2 did not open the help page"
}
press() {  # key
    xdotool key "$1"
    sleep 0.4
}
expect_selected() {  # tab caption: the tab strip is named after its current tab
    for _ in $(seq "$TRIES"); do
        [ "$($A11Y names "page tab list" 2>/dev/null)" = "$1" ] && return 0
        sleep 0.2
    done
    fail "the tab '$1' is not selected ($($A11Y dump 2>/dev/null | grep 'page tab'))"
}
closed() {  # a workspace window's caption: waits until it is gone
    for _ in $(seq "$TRIES"); do
        $A11Y center "$1" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    return 1
}
# With no window manager to hand the keyboard back when a dialog closes,
# give it to the frame, as a window manager does.
refocus() {
    xdotool windowfocus "$FRAME" 2>/dev/null
    sleep 0.3
}
x_of() {  # accessible name: the left edge on the screen
    $A11Y extents "$1" 2>/dev/null | cut -d' ' -f1
}

# ---- The frame, as the program starts -------------------------------------
N=$(helps)
press F1
expect_help "$N" "F1 in the frame"
press ctrl+a
ABOUT=$(wait_for_window '^About RU_Ridudo$') || fail "Ctrl+A did not show the About box"
shot about
# F1 also from a modal dialog.
N=$(helps)
press F1
expect_help "$N" "F1 in the About box"
xdotool windowfocus "$ABOUT" 2>/dev/null
press Escape
wait_gone '^About RU_Ridudo$' || fail "the About box stayed open"
xdotool windowfocus "$FRAME" 2>/dev/null
sleep 0.3

# ---- A scenario window, loaded --------------------------------------------
xdotool key --delay 150 alt+f l s
OPEN=$(wait_for_window '^Open$') || fail "no open dialog"
sleep 0.5
xdotool windowfocus "$OPEN" 2>/dev/null
xdotool type --delay 20 "$WORK/maps/Sample.sce"
xdotool key Return
wait_gone '^Open$' || fail "the open dialog stayed open"
# With no window manager to hand the keyboard back, give it to the frame, as
# a window manager does when a dialog closes. Nothing else is pressed first:
# no completion list of the file dialog may be left open to take the keys.
xdotool windowfocus "$FRAME" 2>/dev/null
sleep 0.3
find_center "Corvasso Scenario: Sample" >/dev/null || fail "the sample scenario did not open"
sleep 0.5
shot sample
expect_selected "Plot Information"
# Ctrl+S at once: Save writes the file it came from, keeping a backup.
press ctrl+s
for _ in $(seq "$TRIES"); do
    [ -f "$WORK/maps/Sample.bak" ] && break
    tick
done
[ -f "$WORK/maps/Sample.bak" ] || fail "Ctrl+S did not save the loaded scenario (no backup)"
cmp "$WORK/maps/Sample.sce" "$WORK/maps/Sample.bak" || fail "the saved scenario differs from what was read"
press ctrl+Tab
expect_selected "Game Settings"
press ctrl+Tab
expect_selected "Player Settings"
# After a click on a tab, too, and from the last tab back to the first.
click_named "Unit Placement" "page tab"
expect_selected "Unit Placement"
press ctrl+Tab
expect_selected "Victory Conditions"
press ctrl+Tab
expect_selected "Plot Information"
shot ctrl-tab
N=$(helps)
press F1
expect_help "$N" "F1 in a scenario window"
# Ctrl+T hides the palette: the window moves left with the workspace.
BEFORE=$(x_of "Corvasso Scenario: Sample")
press ctrl+t
AFTER=$(x_of "Corvasso Scenario: Sample")
[ -n "$BEFORE" ] && [ -n "$AFTER" ] && [ "$AFTER" -lt "$BEFORE" ] || fail "Ctrl+T did not hide the palette ($BEFORE -> $AFTER)"
press ctrl+t
[ "$(x_of "Corvasso Scenario: Sample")" = "$BEFORE" ] || fail "Ctrl+T did not bring the palette back"
# Undo and redo: a player deleted by its button comes back with Ctrl+Z, and
# the file saved then is the sample as shipped; Ctrl+Y and Ctrl+Shift+Z
# delete it again, View > History goes back to the file as opened.
players() {  # the player list's entries (they start with the number), joined
    $A11Y names "list item" 2>/dev/null | grep '^[0-9]' | tr '\n' '|'
}
ALL="1   Vinnie Corvasso|2   Rocco Bruno|3   The Delgado Brothers|4   Mad Dog Malone|"
LESS="2   Rocco Bruno|3   The Delgado Brothers|4   Mad Dog Malone|"
expect_players() {  # expected list; what was pressed
    for _ in $(seq "$TRIES"); do
        [ "$(players)" = "$1" ] && return 0
        sleep 0.2
    done
    fail "$2: the players are $(players)"
}
click_named "Player Settings" "page tab"
expect_selected "Player Settings"
expect_players "$ALL" "Player Settings"
click_named "Delete Player" "push button"
expect_players "$LESS" "Delete Player"
press ctrl+z
expect_players "$ALL" "Ctrl+Z after Delete Player"
press ctrl+s
sleep 0.5
cmp "$WORK/maps/Sample.sce" "$BIN_DIR/Maps/Sample.sce" || fail "deleted, undone and saved, the scenario differs from Sample.sce"
press ctrl+y
expect_players "$LESS" "Ctrl+Y"
press ctrl+z
expect_players "$ALL" "Ctrl+Z after Ctrl+Y"
press ctrl+shift+z
expect_players "$LESS" "Ctrl+Shift+Z"
xdotool key --delay 150 alt+v h
for _ in $(seq "$TRIES"); do
    STEPS=$($A11Y items "History" 2>/dev/null | tr '\n' '|')
    [ "$STEPS" = "<as opened>|Delete Player 1|" ] && break
    sleep 0.2
done
[ "$STEPS" = "<as opened>|Delete Player 1|" ] || fail "View > History shows '$STEPS'"
shot history
click_named "<as opened>" "list item"
expect_players "$ALL" "a click on the first step of the history"
xdotool key --delay 150 alt+v h
# Back at the step saved: Ctrl+F4 closes without a question.
press ctrl+F4
closed "Corvasso Scenario: Sample" || fail "Ctrl+F4 did not close the scenario window"
xdotool windowfocus "$FRAME" 2>/dev/null
sleep 0.3

# ---- A scenario window, created -------------------------------------------
xdotool key --delay 150 alt+f c s
find_center "Corvasso Scenario: Untitled" >/dev/null || fail "no new scenario window"
sleep 0.5
press ctrl+Tab
expect_selected "Game Settings"
# Never saved: Ctrl+S asks for a name.
press ctrl+s
SAVE=$(wait_for_window '^Save As$') || fail "Ctrl+S did not ask where to save the new scenario"
xdotool windowfocus "$SAVE" 2>/dev/null
xdotool type --delay 20 "$WORK/scenarios/keys"
xdotool key Return
for _ in $(seq "$TRIES"); do
    [ -f "$WORK/scenarios/keys.sce" ] && break
    tick
done
[ -f "$WORK/scenarios/keys.sce" ] || fail "the new scenario was not saved"
find_center "Corvasso Scenario: keys" >/dev/null || fail "the caption did not follow the name"
refocus
press ctrl+F4
closed "Corvasso Scenario: keys" || fail "Ctrl+F4 did not close the new scenario"
xdotool windowfocus "$FRAME" 2>/dev/null
sleep 0.3

# ---- A map window, loaded -------------------------------------------------
xdotool key --delay 150 alt+f l m
OPEN=$(wait_for_window '^Open$') || fail "no open dialog for the map"
sleep 0.5
xdotool windowfocus "$OPEN" 2>/dev/null
xdotool type --delay 20 "$WORK/maps/NewEqualFour.map"
xdotool key Return
wait_gone '^Open$' || fail "the open dialog stayed open"
# With no window manager to hand the keyboard back, give it to the frame, as
# a window manager does when a dialog closes. Nothing else is pressed first:
# no completion list of the file dialog may be left open to take the keys.
xdotool windowfocus "$FRAME" 2>/dev/null
sleep 0.3
find_center "Corvasso Map: NewEqualFour" >/dev/null || fail "the map did not open"
sleep 0.5
shot map

hover() {  # x y: the pointer there, as a person moves it
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool mousemove $(($1 + 1)) "$2"
    sleep 0.1
    xdotool mousemove "$1" "$2"
    sleep 0.3
}
type_box() { $A11Y text "Block type"; }
pos_box() {
    local cell
    for _ in $(seq "$TRIES"); do
        cell=$($A11Y text "Pointer position" 2>/dev/null | sed -n 's/^Pos: \([0-9]*\),\([0-9]*\)$/\1 \2/p')
        [ -n "$cell" ] && break
        sleep 0.2
    done
    echo "$cell"
}
read -r PX PY _ _ <<<"$(wait_extents "Map picture")" || fail "no map picture"
[ -n "${PY:-}" ] || fail "no map picture"
MX=$((PX + 60))
MY=$((PY + 60))
# The sample map is fully tiled: D and Delete take the block under the
# pointer away, A and Insert put one back, Ctrl+Z undoes.
hover $MX $MY
[ "$(type_box)" != "Type: " ] || fail "no block under the pointer at the start"
press d
hover $MX $MY
[ "$(type_box)" = "Type: " ] || fail "D did not delete the block ($(type_box))"
press ctrl+z
hover $MX $MY
[ "$(type_box)" != "Type: " ] || fail "Ctrl+Z did not bring the block back"
press Delete
hover $MX $MY
[ "$(type_box)" = "Type: " ] || fail "Delete did not delete the block"
press a
hover $MX $MY
[ "$(type_box)" != "Type: " ] || fail "A did not insert a block"
press d
press Insert
hover $MX $MY
[ "$(type_box)" != "Type: " ] || fail "Insert did not insert a block"
# Ctrl+S writes the map it came from, keeping a backup.
press ctrl+s
for _ in $(seq "$TRIES"); do
    [ -f "$WORK/maps/NewEqualFour.bak" ] && break
    tick
done
[ -f "$WORK/maps/NewEqualFour.bak" ] || fail "Ctrl+S did not save the map (no backup)"
# Zoom: Ctrl++ and Ctrl+= step up, Ctrl+- down, Ctrl+0 back to 1x; the
# pointer still marks the cell under it.
cells_per_48() {
    hover $((PX + 40)) $((PY + 100))
    read -r C1 _ <<<"$(pos_box)"
    hover $((PX + 88)) $((PY + 100))
    read -r C2 _ <<<"$(pos_box)"
    echo $((C2 - C1))
}
[ "$(cells_per_48)" = 12 ] || fail "not at 1x at the start"
press ctrl+plus
[ "$(cells_per_48)" = 6 ] || fail "Ctrl++ did not zoom to 2x"
press ctrl+equal
[ "$(cells_per_48)" = 4 ] || fail "Ctrl+= did not zoom to 3x"
press ctrl+minus
[ "$(cells_per_48)" = 6 ] || fail "Ctrl+- did not zoom back to 2x"
press ctrl+0
[ "$(cells_per_48)" = 12 ] || fail "Ctrl+0 did not go back to 1x"
# The keyboard's zoom moves the picture under a resting pointer: D acts on
# the block under it now.
hover $MX $MY
read -r BX BY <<<"$(pos_box)"
press ctrl+plus
read -r ZX ZY <<<"$(pos_box)"
[ -n "${ZY:-}" ] || fail "no cell under the pointer after the zoom"
[ "$ZX,$ZY" != "$BX,$BY" ] || fail "after Ctrl++ the cell under the pointer is still the one from before the zoom"
press d
hover $((MX + 1)) $MY
hover $MX $MY
[ "$(type_box)" = "Type: " ] || fail "D after Ctrl++ did not delete the block under the pointer ($ZX,$ZY)"
press ctrl+0
shot map-keys
N=$(helps)
press F1
expect_help "$N" "F1 in a map window"
press ctrl+a
SAVE=$(wait_for_window '^Save As$') || fail "Ctrl+A did not show Save As in the map window"
xdotool windowfocus "$SAVE" 2>/dev/null
press Escape
wait_gone '^Save As$' || fail "the Save As dialog stayed open"
refocus
press ctrl+p
PIC=$(wait_for_window '^Save Map Picture$') || fail "Ctrl+P did not show the picture dialog"
xdotool windowfocus "$PIC" 2>/dev/null
N=$(helps)
press F1
expect_help "$N" "F1 in the picture dialog"
xdotool windowfocus "$PIC" 2>/dev/null
press Escape
wait_gone '^Save Map Picture$' || fail "the picture dialog stayed open"
refocus
BEFORE=$(x_of "Map picture")
press ctrl+t
AFTER=$(x_of "Map picture")
[ -n "$BEFORE" ] && [ -n "$AFTER" ] && [ "$AFTER" -lt "$BEFORE" ] || fail "Ctrl+T did not hide the palette in the map window"
press ctrl+t
# Ctrl+F4 closes it; it is changed, so it asks first: No.
press ctrl+F4
QUESTION=$(wait_for_window '^RU_Ridudo$') || fail "Ctrl+F4 did not ask about the changed map"
xdotool windowfocus "$QUESTION" 2>/dev/null
press alt+n
closed "Corvasso Map: NewEqualFour" || fail "Ctrl+F4 did not close the map window"

exit_editor
echo "PASS: keys session"
exit 0
