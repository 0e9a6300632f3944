#!/bin/sh
# The desktop's editing keys in a text field, in a real window on a virtual X display: in the
# class-file save form, whose name field holds the book's name, a click of the window system's
# mouse on the name field, then Ctrl+A, BackSpace and "Aula 1" typed, must leave "Aula 1" (the
# whole name replaced, not its last letter); Ctrl+A and Ctrl+C there, then a click on the class
# field and Ctrl+V, must copy it over through the desktop's clipboard.
# usage: field_keys_test.sh TOMO BOOK WORKDIR
# Exits 77 (skipped) when Xvfb or xdotool is not installed. Every wait is bounded.
tomo=$1 book=$2 work=$3
. "$(dirname "$0")/x_session.sh"
x_need Xvfb xdotool
form=OverlayCanvas/FileBrowserUI/PropertiesPanel/PropertyPanelsHolder/QorSaveFileInput

# The lesson up to the save form; headless, the same steps tell where its fields lie.
cat > "$work/steps.txt" <<'STEPS'
wait frames 5
load SolarSystem
wait frames 40
config show
wait frames 10
press SectionSave
wait frames 30
STEPS
{ cat "$work/steps.txt"; echo "press $form/NameInput"; echo "press $form/ClassInput"; } > "$work/probe.txt"
timeout 60 "$tomo" run "$book" --headless --script "$work/probe.txt" --data "$work/probe-data" > "$work/probe-out.txt" 2>&1 ||
  fail "the headless run did not end well: $(cat "$work/probe-out.txt")"
# A field's point in the window (whose pixels count from its top).
field_at() {
  point=$(sed -n "s/^press $1 at \([0-9]*\) \([0-9]*\)$/\1 \2/p" "$work/probe-out.txt")
  [ -n "$point" ] || fail "the field $1 was not found: $(cat "$work/probe-out.txt")"
  echo "${point% *} $((720 - 1 - ${point#* }))"
}
name=$(field_at NameInput) class=$(field_at ClassInput)

# The keys come while the player waits its 181 frames (at least three seconds).
{ cat "$work/steps.txt"; echo "wait frames 181"; echo "print $form/NameInput"; echo "print $form/ClassInput"; echo "quit"; } \
  > "$work/script.txt"
start_xvfb
start_player_window
wait_for '] wait frames 181' 120 || fail "the lesson did not reach the save form"
sleep 0.3
# shellcheck disable=SC2086  # the points are two numbers each
xdotool mousemove --window "$window" $name click 1 || fail "xdotool could not click"
sleep 0.2
xdotool key --delay 60 ctrl+a BackSpace || fail "xdotool could not press the keys"
xdotool type --delay 30 'Aula 1' || fail "xdotool could not type"
xdotool key --delay 60 ctrl+a ctrl+c || fail "xdotool could not press the keys"
# shellcheck disable=SC2086
xdotool mousemove --window "$window" $class click 1 key --delay 60 ctrl+v || fail "xdotool could not paste"
wait_for "] print $form/ClassInput" 120 || fail "the run did not go on"
for _ in $(seq 50); do kill -0 "$tomo_pid" 2>/dev/null || break; sleep 0.1; done
tomo_pid=
grep -A1 -F "] print $form/NameInput" "$out" | grep -qF 'InputField: "Aula 1"' ||
  fail "the name field does not read \"Aula 1\""
grep -A1 -F "] print $form/ClassInput" "$out" | grep -qF 'InputField: "Aula 1"' ||
  fail "the class field did not get the copied name"
echo "window field keys test passed"
