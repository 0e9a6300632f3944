#!/bin/sh
# The pen and a note on the function plot, where the camera has no selected object, in a real
# window on a virtual X display: a click of the window system's mouse on the toolbar's "Caneta",
# a drag across the graph, a click on "Texto", a click on the new note's field and keys typed
# through the window system must leave a stroke and the typed note on the plot's annotation.
# usage: plot_annotation_test.sh TOMO BOOK WORKDIR
# Exits 77 (skipped) when Xvfb or xdotool is not installed. Every wait is bounded.
tomo=$1 book=$2 work=$3
. "$(dirname "$0")/x_session.sh"
x_need Xvfb xdotool

# Headless, the same lesson tells where the buttons and the note's field lie.
cat > "$work/probe.txt" <<'STEPS'
wait frames 5
load FunctionPlot
wait frames 60
press OverlayCanvas/AnnotationMenu/FreehandBtn
wait frames 2
press OverlayCanvas/AnnotationMenu/TextBtn
wait frames 5
press WorldCanvas/FunctionPlotTextAnn000/Scaler/DragPanel/Input
STEPS
timeout 60 "$tomo" run "$book" --headless --script "$work/probe.txt" --data "$work/probe-data" > "$work/probe-out.txt" 2>&1 ||
  fail "the headless run did not end well: $(cat "$work/probe-out.txt")"
# at NAME: the window point (from the top-left) of the probe's press on NAME.
at() {
  p=$(sed -n "s/^press $1 at \([0-9]*\) \([0-9]*\)$/\1 \2/p" "$work/probe-out.txt")
  [ -n "$p" ] || fail "$1 was not found: $(cat "$work/probe-out.txt")"
  echo "${p% *} $((720 - 1 - ${p#* }))"
}
pen=$(at FreehandBtn) text=$(at TextBtn) field=$(at Input)

# The pointer works while the player waits its 601 frames (at least ten seconds).
printf 'wait frames 5\nload FunctionPlot\nwait frames 60\nwait frames 601\nannotations\nquit\n' > "$work/script.txt"
start_xvfb
start_player_window
wait_for '] wait frames 601' 120 || fail "the lesson did not open"
sleep 0.3
click() { xdotool mousemove --window "$window" $1 sleep 0.2 click 1 || fail "xdotool could not click"; sleep 0.3; }
click "$pen"
# A stroke across the graph, drawn slowly enough for the pen to take its points.
xdotool mousemove --window "$window" 480 300 sleep 0.2 mousedown 1 || fail "xdotool could not press"
for x in 500 530 560 590 620 650 680 710 740 770; do
  xdotool mousemove --window "$window" $x $((300 + (x - 480) / 3)); sleep 0.06
done
xdotool mouseup 1; sleep 0.3
click "$text"
click "$field"
xdotool type --delay 30 'Vertice' || fail "xdotool could not type"
wait_for '] annotations' 120 || fail "the run did not go on"
for _ in $(seq 50); do kill -0 "$tomo_pid" 2>/dev/null || break; sleep 0.1; done
tomo_pid=
grep -q '^window 1280x720$' "$out" || fail "the player did not open its window"
grep -qF 'anchor host=FunctionPlot step="plot-plane" shown' "$out" || fail "no annotation on the plot"
grep -q '^  stroke points=[0-9]' "$out" || fail "the drag drew no stroke"
grep -qF '  note FunctionPlotTextAnn000 "Vertice" shown' "$out" || fail "the typed text did not reach the note"
echo "window plot annotation test passed"
