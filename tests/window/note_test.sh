#!/bin/sh
# Typed text into a note, in a real window on a virtual X display: on the Earth's step the
# annotation toolbar's "Texto" button makes a note; a click of the window system's mouse at the
# centre of the note's field, then keys typed through the window system, must reach the note as
# its text. (Accented letters reach the same text input as the script's "type"; xdotool delivers
# them unreliably on a fresh virtual display, so the keys here are plain.)
# usage: note_test.sh TOMO BOOK WORKDIR
# Exits 77 (skipped) when Xvfb or xdotool is not installed. Every wait is bounded.
tomo=$1 book=$2 work=$3
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed: skipped"; exit 77; }
command -v xdotool >/dev/null 2>&1 || { echo "xdotool is not installed: skipped"; exit 77; }

rm -rf "$work" && mkdir -p "$work" || exit 1
xvfb_pid= tomo_pid=
cleanup() {
  [ -n "$tomo_pid" ] && kill "$tomo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- player output:"; cat "$work/out.txt" 2>/dev/null; exit 1; }
wait_for() {
  for _ in $(seq $(($2 * 10))); do grep -qF -- "$1" "$work/out.txt" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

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
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=:$(cat "$work/display")
export DISPLAY
unset WAYLAND_DISPLAY

"$tomo" run "$book" --script "$work/script.txt" --data "$work/data" > "$work/out.txt" 2>&1 &
tomo_pid=$!
window=$(timeout 8 xdotool search --sync --onlyvisible --name '^Sample Book$' | head -n 1)
[ -n "$window" ] || fail "no window appeared"
wait_for '] wait frames 181' 40 || fail "the lesson did not reach the new note"
sleep 0.3
xdotool mousemove --window "$window" "$x" "$y" click 1 || fail "xdotool could not click"
sleep 0.3
# Typed as a keyboard would, to the window under the pointer.
xdotool type --delay 30 'Our home, Earth' || fail "xdotool could not type"
wait_for '] annotations' 40 || fail "the run did not go on"
for _ in $(seq 50); do kill -0 "$tomo_pid" 2>/dev/null || break; sleep 0.1; done
tomo_pid=
grep -qF '  note EarthTextAnn000 "Our home, Earth" shown' "$work/out.txt" || fail "the typed text did not reach the note"
echo "window note test passed"
