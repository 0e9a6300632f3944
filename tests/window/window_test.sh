#!/bin/sh
# The player in a real window on a virtual X display: a click injected through the window
# system must reach the engine's input snapshot and the book (a click on the main menu's panel
# opens its lesson scene), the window must show a drawn frame, and closing the window must end
# the run. With the mode "capture" it instead opens the lesson's class-file save form, whose
# preview the window's renderer must have drawn (a blank one is what runs without drawing get).
# The modes "solar" and "globe" use a lesson as a pupil does, by mouse through the window system:
# in the solar system a link of the step text, Mars's view-mode menu and the Earth's information
# window; on the globe a drag along the flat map and the G button that folds it.
# usage: window_test.sh TOMO X_WINDOW_TOOL BOOK WORKDIR [capture|solar|globe]
# Exits 77 (skipped) when Xvfb is not installed. Every wait is bounded so that a failure still
# ends well within the 30 s the test is given.
tomo=$1 xtool=$2 book=$3 work=$4 mode=$5
. "$(dirname "$0")/x_session.sh"
x_need Xvfb
start_xvfb

# wait_count TEXT N SECONDS: until the player's output holds TEXT on N lines.
wait_count() {
  for _ in $(seq $(($3 * 10))); do
    [ "$(grep -cF -- "$1" "$work/out.txt" 2>/dev/null)" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
# drag X1 Y1 X2 Y2: a left-button drag in small steps, window coordinates from the top-left.
drag() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1 || return 1
  for i in 1 2 3 4 5 6 7 8; do
    sleep 0.1
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8)) || return 1
  done
  sleep 0.1
  xdotool mouseup 1
}
# lesson SCRIPT: starts the player on SCRIPT and waits for its window.
lesson() {
  printf "$1" > "$work/script.txt"
  "$tomo" run "$book" --script "$work/script.txt" --data "$work/data" > "$work/out.txt" 2>&1 &
  tomo_pid=$!
  window=$(timeout 8 xdotool search --sync --onlyvisible --name '^Sample Book$' | head -n 1)
  [ -n "$window" ] || fail "no window appeared"
}
# finish: the script ends the run by itself, without a failed command.
finish() {
  for _ in $(seq 200); do kill -0 "$tomo_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$tomo_pid" 2>/dev/null && fail "the player did not end"
  wait "$tomo_pid" || fail "the player did not end well"
  tomo_pid=
  grep -qF '  error: ' "$work/out.txt" && fail "a script command failed"
  return 0
}

if [ "$mode" = solar ]; then
  # Each "camera" line marks a point of the script where the pupil acts.
  lesson 'wait frames 5\nload SolarSystem\nwait frames 30\nstep watch\nstep select sun-overview\nwait frames 60\ncamera\nwait seconds 3\nstep select mars\nwait frames 120\ncamera\nwait seconds 3\ncamera\nstep select earth\nwait frames 120\ncamera\nwait seconds 3\ninfopanel\nprint SolarSystem/Earth/Hat\nquit\n'
  wait_count 'camera MCam' 1 20 || fail "the Sun's step was not reached"
  # The step text's link "Veja a superfície do Sol" opens the next step.
  xdotool mousemove --window "$window" 88 312 click 1 || fail "xdotool could not click"
  wait_for 'entered sun-surface' 5 || fail "the step text's link did not open its step"
  wait_count 'camera MCam' 2 30 || fail "the Mars step was not reached"
  # "Órbita" in Mars's view-mode menu shows the orbits from above.
  xdotool mousemove --window "$window" 594 651 click 1 || fail "xdotool could not click"
  wait_count 'camera MCam' 3 30 || fail "the run stopped after the view-mode menu"
  grep -F 'camera MCam' "$work/out.txt" | sed -n 3p | grep -qF 'target=TopView' ||
    fail "Órbita did not show the orbits: $(grep -F 'camera MCam' "$work/out.txt" | sed -n 3p)"
  wait_count 'camera MCam' 4 30 || fail "the Earth step was not reached"
  # The information window: "Girar 15°" turns the Earth, the checkbox hides its hat.
  xdotool mousemove --window "$window" 1043 458 click 1 || fail "xdotool could not click"
  sleep 0.5
  xdotool mousemove --window "$window" 935 526 click 1 || fail "xdotool could not click"
  wait_for 'Some checkbox WasClicked False' 10 || fail "the checkbox did not take the click"
  finish
  grep -qF 'SomeBtnWasClicked' "$work/out.txt" || fail "Girar 15° did not take the click"
  grep -qF 'text id=HatCheck text="Chapéu desligado!"' "$work/out.txt" || fail "the hat's line did not follow the checkbox"
  grep -qF 'Hat (inactive)' "$work/out.txt" || fail "the checkbox did not hide the hat"
  echo "window solar system test passed"
  exit 0
fi

if [ "$mode" = globe ]; then
  lesson 'wait frames 5\nload Globe\nwait frames 30\nstep select globe-map\nwait frames 120\ncamera\nwait seconds 3\ncamera\nglobe\nwait seconds 3\nglobe\nquit\n'
  wait_count 'camera MCam' 1 20 || fail "the flat map's step was not reached"
  grep -F 'camera MCam' "$work/out.txt" | head -n 1 | grep -qF 'target=Map centre=(0.00, 0.00, 0.00)' ||
    fail "the flat map is not selected: $(grep -F 'camera MCam' "$work/out.txt" | head -n 1)"
  # "arraste para percorrê-lo": a drag to the left along the map pans the view to the east.
  drag 900 400 700 400 || fail "xdotool could not drag"
  wait_count 'globe World/Morph' 1 30 || fail "the run stopped after the drag"
  after=$(grep -F 'camera MCam' "$work/out.txt" | sed -n 2p)
  echo "$after" | grep -qF 'target=Map' || fail "the drag lost the map: $after"
  echo "$after" | grep -qF 'centre=(0.00, 0.00' && fail "the drag did not pan the map: $after"
  echo "$after" | grep -qF 'rot=(0.00, 0.00, 0.00)' || fail "the drag turned the camera instead of panning: $after"
  grep -qF 'mode=plane' "$work/out.txt" || fail "the map did not start flat"
  # The G button of the top bar folds the map into a globe.
  xdotool mousemove --window "$window" 640 21 click 1 || fail "xdotool could not click"
  wait_count 'globe World/Morph' 2 30 || fail "the run stopped after the G button"
  grep -F 'globe World/Morph' "$work/out.txt" | sed -n 2p | grep -qF 'mode=sphere' || fail "the G button did not fold the map"
  finish
  echo "window globe test passed"
  exit 0
fi

if [ "$mode" = capture ]; then
  printf 'wait frames 5\nload SolarSystem\nwait frames 40\nconfig show\nwait frames 5\npress SectionSave\nwait frames 30\nbrowser\nquit\n' > "$work/script.txt"
  timeout 20 "$tomo" run "$book" --script "$work/script.txt" --data "$work/data" > "$work/out.txt" 2>&1 || fail "the player did not end well"
  grep -q '^window 1280x720$' "$work/out.txt" || fail "the player did not open its window"
  grep -qF 'details save form preview 512x288 drawn' "$work/out.txt" || fail "the save form's preview was not drawn"
  echo "window capture test passed"
  exit 0
fi

# The script waits far longer than the test: the run must end because the window closes.
printf 'echo-input on\nwait seconds 20\nquit\n' > "$work/script.txt"
# The windowed player flushes its output every frame, so the test can follow it.
"$tomo" run "$book" --script "$work/script.txt" --data "$work/data" > "$work/out.txt" 2>&1 &
tomo_pid=$!

window=$(timeout 8 xdotool search --sync --onlyvisible --name '^Sample Book$' | head -n 1)
[ -n "$window" ] || fail "no window appeared"
wait_for 'scene 1 "MainSceneMenu" loaded' 6 || fail "the main menu did not load"
# On a loaded machine the menu may still be placing its panels a few frames after its load: the
# click is made again, a second apart, until the lesson opens (at most five times).
opened=
for _ in 1 2 3 4 5; do
  sleep 0.5
  xdotool mousemove --window "$window" 200 176 click 1 || fail "xdotool could not click"
  wait_for 'scene 2 "SolarSystem" loaded' 1 && { opened=1; break; }
done
[ -n "$opened" ] || wait_for 'scene 2 "SolarSystem" loaded' 5 || fail "the main menu did not open the lesson the click was on"
# The lesson scene is drawn: far more than a cleared window's one colour (once its loading
# cover has faded).
colours=0
for _ in $(seq 20); do
  colours=$("$xtool" colours "$window") || fail "could not read the window's pixels"
  [ "$colours" -gt 16 ] && break
  sleep 0.25
done
[ "$colours" -gt 16 ] || fail "the window shows $colours colour(s): nothing was drawn"
"$xtool" close "$window" || fail "could not ask the window to close"

# The run ends by itself once the window is closed.
for _ in $(seq 50); do kill -0 "$tomo_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$tomo_pid" 2>/dev/null && fail "the player did not end when its window closed"
wait "$tomo_pid"; code=$?
tomo_pid=
[ "$code" -eq 0 ] || fail "the player exited with $code"

out="$work/out.txt"
grep -q '^window 1280x720$' "$out" || fail "the player did not open its window"
# The first panel's icon, 200, 176 from the window's top-left, is pixel (200, 720 - 1 - 176) from its bottom-left.
grep -q 'input: mouse 0 down at (200, 543)' "$out" || fail "the click did not reach the input snapshot"
grep -q 'input: mouse 0 up at (200, 543)' "$out" || fail "the release did not reach the input snapshot"
grep -q '\] quit$' "$out" && fail "the run ended by its script, not by closing the window"
grep -q '\] end$' "$out" || fail "the run did not end normally"
grep -qF '  error: ' "$out" && fail "a script command failed"
echo "window test passed ($colours colours drawn)"
