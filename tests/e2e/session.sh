# What both end-to-end sessions share: sourced by editor_session.sh and
# scenario_session.sh, after they set EDITOR, CLI and SHOT_PREFIX. Checks the
# tools (exit 77, skipped, when one is missing), runs the session in a D-Bus
# session of its own for the accessibility bus, starts Xvfb and offers the
# steps a person takes: waiting for windows, finding widgets by their
# accessible names, clicking, screenshots.

HERE=$(cd "$(dirname "$0")" && pwd)
# A query of the accessibility bus never waits long: a program that hangs
# or ends mid-call must not stall the session up to its test's time limit.
A11Y="timeout 30 /usr/bin/python3 $HERE/a11y.py"

for tool in Xvfb xdotool dbus-run-session; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: python3-pyatspi is not installed"
    exit 77
fi
# The accessibility bus lives in a session bus of our own, and its address
# in a runtime folder of our own: sessions running side by side would
# otherwise share one file in ~/.cache/at-spi and take each other's bus.
if [ -z "${RIDUDO_E2E_IN_BUS:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR XDG_CACHE_HOME="$XDG_RUNTIME_DIR/cache"
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    RIDUDO_E2E_IN_BUS=1 dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'fd limit' >&2)
    exit $?
fi

# How long a step waits for what it can observe before it fails: long enough
# for a sanitizer build on a loaded machine. Each wait polls ten times a second.
PATIENCE=${RIDUDO_E2E_PATIENCE:-45}
TRIES=$((PATIENCE * 10))

WORK=$(mktemp -d)
XVFB_PID=
APP_PID=
SHOTS=${RIDUDO_E2E_SHOTS:-}
cleanup() {
    [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
    # Wait until the server is gone: a session that starts next could
    # otherwise take over its display number while it is still closing, and
    # lose the display's socket when this server removes it at its end.
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

shot() {  # name
    [ -n "$SHOTS" ] && command -v import >/dev/null 2>&1 &&
        import -window root "$SHOTS/$SHOT_PREFIX$1.png" 2>/dev/null
    true
}

fail() {
    echo "FAIL: $*"
    shot failure && [ -n "$SHOTS" ] && echo "screenshot: $SHOTS/${SHOT_PREFIX}failure.png"
    $A11Y dump 2>/dev/null | head -200
    exit 1
}

# Fails at once when the editor has ended by itself (a crash, a sanitizer
# report): a wait for what it would have shown could only run out of time.
check_running() {
    [ -z "$APP_PID" ] && return 0
    kill -0 "$APP_PID" 2>/dev/null && return 0
    reap_editor
    # Also on stderr: a wait run inside $(...) would swallow it.
    tail -n 80 "$WORK/editor.log" >&2
    echo "the program ended by itself (exit status $EDITOR_STATUS)" >&2
    fail "the program ended by itself (exit status $EDITOR_STATUS)"
}

# The ended editor's exit status in EDITOR_STATUS; its process is forgotten.
reap_editor() {
    EDITOR_STATUS=0
    wait "$APP_PID" 2>/dev/null || EDITOR_STATUS=$?
    APP_PID=
}

# One poll's pause in a wait loop.
tick() {
    check_running
    sleep 0.1
}

# A display of our own: Xvfb picks a free number and writes it to fd 5.
# -noreset: by default the server starts over when its last client leaves,
# and a client that connects during that restart (the editor, right after the
# check below has left) is turned away.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 5>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq "$TRIES"); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$WORK/display")"
for _ in $(seq "$TRIES"); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"

# Settings in a scratch folder: the frame at the top-left, 1000 x 800, and
# the settings lines given.
write_settings() {  # extra settings lines
    export XDG_CONFIG_HOME="$WORK/config"
    # Recovery copies of a session live in its own scratch data folder, so
    # copies left in the user's home never show up in a session.
    export XDG_DATA_HOME="$WORK/data"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    printf '[Settings]\nWindow%%20Position="0,0,15000,12000"\n%s\n' "$1" \
        >"$XDG_CONFIG_HOME/RU_Ridudo.conf"
}

# Starts the editor in the current folder, with the files given, and waits
# for its frame (FRAME).
start_editor() {  # [file...]
    unset QT_QPA_PLATFORM
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    # Appended: a session that starts the editor twice keeps both outputs.
    "$EDITOR" "$@" >>"$WORK/editor.log" 2>&1 &
    APP_PID=$!
    FRAME=
    for _ in $(seq "$TRIES"); do
        FRAME=$(xdotool search --name '^Corvasso Map Editor$' 2>/dev/null | head -n1)
        [ -n "$FRAME" ] && break
        tick
    done
    [ -n "$FRAME" ] || { cat "$WORK/editor.log"; fail "the frame did not open"; }
    sleep 0.5
    xdotool windowfocus "$FRAME" 2>/dev/null
    sleep 0.3
}

# File > Exit with nothing unsaved: the program ends without a question.
exit_editor() {
    xdotool windowfocus "$FRAME" 2>/dev/null
    xdotool key --delay 150 alt+f x
    wait_for_end
}

# Waits for the editor to end after it was asked to, and fails unless it
# ended well: exit status 0 and no sanitizer report in what it printed over
# the whole session.
wait_for_end() {
    for _ in $(seq "$TRIES"); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end"
    reap_editor
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$WORK/editor.log"; then
        cat "$WORK/editor.log" >&2
        fail "the program reported a fault (its output is above)"
    fi
    [ "$EDITOR_STATUS" -eq 0 ] || {
        tail -n 40 "$WORK/editor.log" >&2
        fail "the program ended with exit status $EDITOR_STATUS"
    }
}

wait_for_window() {  # name pattern; prints the X window id
    for _ in $(seq "$TRIES"); do
        local id
        id=$(xdotool search --name "$1" 2>/dev/null | head -n1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        tick
    done
    return 1
}

wait_gone() {  # name pattern
    for _ in $(seq "$TRIES"); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        tick
    done
    return 1
}

visible_windows() {
    xdotool search --onlyvisible --classname RU_Ridudo 2>/dev/null | wc -l
}

# Waits until more of the program's windows are visible than given (a popup
# menu or a dialog has opened).
wait_for_more_windows() {  # count
    for _ in $(seq "$TRIES"); do
        [ "$(visible_windows)" -gt "$1" ] && return 0
        tick
    done
    return 1
}

# Waits until an accessible object shows and prints its centre.
find_center() {  # name [role] [--in window]
    for _ in $(seq "$TRIES"); do
        if $A11Y center "$@" 2>/dev/null; then return 0; fi
        tick
    done
    return 1
}

# Waits until an accessible object shows with a size and prints its
# extents: x y width height.
wait_extents() {  # name [--in window]
    local box
    for _ in $(seq "$TRIES"); do
        box=$($A11Y extents "$@" 2>/dev/null) &&
            read -r _ _ w h <<<"$box" && [ "${h:-0}" -gt 0 ] && [ "${w:-0}" -gt 0 ] &&
            { echo "$box"; return 0; }
        tick
    done
    return 1
}

# Prints the texts of the question box that is showing (its labels), once
# the accessibility bus has them; empty after some seconds without.
question_text() {
    local text
    for _ in $(seq "$TRIES"); do
        text=$($A11Y names label --in RU_Ridudo 2>/dev/null | tr '\n' ' ')
        [ -n "${text// /}" ] && break
        tick
    done
    echo "$text"
}

click_at() {  # x y
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool click 1
    sleep 0.3
}

click_named() {  # name role [--in window]
    local xy
    xy=$(find_center "$@") || fail "nothing named '$1' ($2) to click"
    # shellcheck disable=SC2086
    click_at $xy
}
