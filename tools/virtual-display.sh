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
