# Sourced by the screenshot scripts. start_virtual_display WIDTHxHEIGHT starts a virtual X server
# on a display number it picks itself (so two scripts, or a user's session, never share one),
# points DISPLAY at it and keeps the programs' settings in a scratch home. It sets xvfb (the
# server's process) and scratch (the scratch folder); stop_virtual_display ends both.

start_virtual_display() {
    scratch=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 "$1"x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
    xvfb=$!
    tries=0
    while [ ! -s "$scratch/display" ]; do
        tries=$((tries + 1))
        if [ "$tries" -gt 50 ]; then
            echo "Xvfb did not start" >&2
            return 1
        fi
        sleep 0.2
    done
    DISPLAY=:$(cat "$scratch/display")
    HOME=$scratch
    XDG_CONFIG_HOME=$scratch/.config
    export DISPLAY HOME XDG_CONFIG_HOME
}

stop_virtual_display() {
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}

# end_on_exit: when the script ends, however it ends, the program it started as $app (if any)
# and the virtual display end too.
end_on_exit() {
    trap 'if [ -n "${app:-}" ]; then kill "$app" 2>/dev/null || true; fi; stop_virtual_display' EXIT
}

# open_project FILE: starts the program ("$build/bin/tremola") on a project in the scratch
# folder, its window at the top left and focused, and keeps its process in $app.
open_project() {
    "$build/bin/tremola" "$scratch/$1" >/dev/null 2>&1 &
    app=$!
    window=$(xdotool search --sync --onlyvisible --pid "$app" --name 'TREMOLA' | head -n 1)
    xdotool windowmove "$window" 0 0 windowsize "$window" 1270 950
    xdotool windowfocus --sync "$window"
    sleep 1
}

# graphics Y: opens the main window's Graphics menu and chooses the item at height Y.
graphics() {
    xdotool mousemove 350 8 click 1
    sleep 0.5
    xdotool mousemove 420 "$1" click 1
    sleep 1.5
}

# shot NAME: after a pause for the windows to settle ($pause seconds), the whole virtual screen
# into "$out/NAME.png". key KEYS...: keys sent to the focused window, then a short wait.
shot() {
    sleep "$pause"
    import -window root "$out/$1.png"
    echo "  $1.png"
}
key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}
