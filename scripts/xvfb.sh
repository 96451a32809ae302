# Starts a private virtual X server for the desktop scripts. Sourced; then call
#   quenvar_start_xvfb WORK_DIR SCREEN
# with a scratch folder for its log and runtime files and a screen size such as 1280x1024x24.
# It sets XVFB_PID and exports DISPLAY, so the programs started afterwards draw there. Started
# with -noreset: otherwise the server resets after every client and each start pays for it.
quenvar_start_xvfb() {
    local work="$1" screen="$2" number
    # Xvfb picks a free display itself and writes its number to the descriptor given.
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "$screen" 3>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    number="$(head -n 1 "$work/display" 2>/dev/null)"
    if [ -z "$number" ]; then
        cat "$work/xvfb.log" >&2
        echo "Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$number" XDG_RUNTIME_DIR="$work"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}
