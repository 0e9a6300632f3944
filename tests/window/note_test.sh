#!/bin/sh
# Typed text into a note, in a real window on a virtual X display: on the Earth's step the
# annotation toolbar's "Texto" button makes a note; a click of the window system's mouse at the
# centre of the note's field, then keys typed through the window system, must reach the note as
# its text. (Accented letters reach the same text input as the script's "type"; xdotool delivers
# them unreliably on a fresh virtual display, so the keys here are plain.)
# usage: note_test.sh TOMO BOOK WORKDIR
# Exits 77 (skipped) when Xvfb or xdotool is not installed. Every wait is bounded.
tomo=$1 book=$2 work=$3
. "$(dirname "$0")/x_session.sh"
x_need Xvfb xdotool

# The lesson up to the new note; headless, the same steps tell where the note's field lies.
cat > "$work/steps.txt" <<'STEPS'
wait frames 5
load SolarSystem
wait frames 40
step select earth
wait frames 120
press OverlayCanvas/MOInfoWindow/CloseBtn
wait frames 2
press OverlayCanvas/AnnotationMenu/TextBtn
wait frames 5
STEPS
{ cat "$work/steps.txt"; echo "press WorldCanvas/EarthTextAnn000/Scaler/DragPanel/Input"; } > "$work/probe.txt"
timeout 60 "$tomo" run "$book" --headless --script "$work/probe.txt" --data "$work/probe-data" > "$work/probe-out.txt" 2>&1 ||
  fail "the headless run did not end well: $(cat "$work/probe-out.txt")"
point=$(sed -n 's/^press Input at \([0-9]*\) \([0-9]*\)$/\1 \2/p' "$work/probe-out.txt")
[ -n "$point" ] || fail "the note's field was not found: $(cat "$work/probe-out.txt")"
x=${point% *} y=${point#* }
y=$((720 - 1 - y))  # the window's pixels count from its top

# The typing happens while the player waits its 181 frames (at least three seconds: frames
# never come faster than 60 a second, and slower on a loaded machine).
{ cat "$work/steps.txt"; echo "wait frames 181"; echo "annotations"; echo "quit"; } > "$work/script.txt"
start_xvfb
start_player_window
wait_for '] wait frames 181' 120 || fail "the lesson did not reach the new note"
sleep 0.3
xdotool mousemove --window "$window" "$x" "$y" click 1 || fail "xdotool could not click"
sleep 0.3
# Typed as a keyboard would, to the window under the pointer.
xdotool type --delay 30 'Our home, Earth' || fail "xdotool could not type"
wait_for '] annotations' 120 || fail "the run did not go on"
for _ in $(seq 50); do kill -0 "$tomo_pid" 2>/dev/null || break; sleep 0.1; done
tomo_pid=
grep -qF '  note EarthTextAnn000 "Our home, Earth" shown' "$work/out.txt" || fail "the typed text did not reach the note"
echo "window note test passed"
