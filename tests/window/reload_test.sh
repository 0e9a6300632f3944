#!/bin/sh
# The lesson loaded again in a real window on a virtual X display, and back on the pupil's step:
#   turn      the window, at 1280x720 on Mars, is resized by steps (as a drag does) to 720x1280:
#             the scene loads once more, in the portrait interface, on Mars, and Next goes on to
#             Jupiter there; resized back the same way, the landscape interface is back, on Jupiter,
#             with the joystick the pupil had turned on
#   language  on the Earth's step the settings menu is opened with the window system's mouse
#             ("tomo"), English chosen and confirmed: the scene loads again in English, on the
#             Earth, and the side panel's labels read in English
# usage: reload_test.sh TOMO BOOK WORKDIR turn|language
# Exits 77 (skipped) when Xvfb or xdotool is not installed. Every wait is bounded.
tomo=$1 book=$2 work=$3 mode=$4
. "$(dirname "$0")/x_session.sh"
x_need Xvfb xdotool
expect() { grep -qF -- "$1" "$out" || fail "expected: $1"; }
# loads N: how many times the lesson scene was loaded.
loads() { grep -cF 'scene 2 "SolarSystem" loaded' "$out"; }
# resize_by W1xH1 W2xH2 ...: the window through these sizes, a tenth of a second apart.
resize_by() {
  for size in "$@"; do
    xdotool windowsize "$window" "${size%x*}" "${size#*x}" || fail "xdotool could not resize"
    sleep 0.1
  done
}
# The labels of the side panel's tab and note buttons.
labels='print OverlayCanvas/ContentMenu/SideContent/Tabs/ContentTab/Label
print OverlayCanvas/ContentMenu/SideContent/SideNotes/AddNotesBtn/BtnText'

# Each "print Managers" marks a point where the pupil acts; the waits after it are counted in
# frames, so they last at least that many sixtieths of a second on a machine busy with other tests.
case $mode in
  turn) printf 'wait frames 5\nload SolarSystem\nwait frames 30\nnavigation controller on\nstep watch\nstep select mars
wait frames 90\nprint Managers\nwait frames 400\nprint Managers\ncontent\nstep next\nwait frames 60\nprint Managers
wait frames 400\nprint Managers\ncontent\nbreadcrumbs\nnavigation\nquit\n' ;;
  language) printf 'wait frames 5\nconfig languages 0 1\nload SolarSystem\nwait frames 30\nstep watch
step select earth\nwait frames 90\nprint Managers\nwait frames 600\nconfig\ncontent\n%s\nquit\n' "$labels" ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac > "$work/script.txt"

start_xvfb
start_player_window
xdotool windowmove "$window" 0 0
wait_for '] print Managers' 120 || fail "the lesson's step did not open"
sleep 0.3

if [ "$mode" = turn ]; then
  resize_by 1100x800 900x1000 800x1100 720x1280
  for _ in $(seq 600); do [ "$(grep -c '] print Managers' "$out")" -ge 3 ] && break; sleep 0.1; done
  [ "$(loads)" -eq 2 ] || fail "turned to portrait, the scene was loaded $(loads) time(s), not twice"
  resize_by 800x1100 1000x900 1280x720
  wait_for '] quit' 180 || fail "the script did not reach its report"
  [ "$(loads)" -eq 3 ] || fail "turned back to landscape, the scene was loaded $(loads) time(s), not 3 times"
else
  # "tomo" opens the settings menu; English, then OK in the confirmation.
  xdotool mousemove --window "$window" 88 21 click 1 || fail "xdotool could not click"
  sleep 1.5
  xdotool mousemove --window "$window" 447 170 click 1 || fail "xdotool could not click"
  sleep 1.5
  xdotool mousemove --window "$window" 553 440 click 1 || fail "xdotool could not click"
  wait_for '] quit' 180 || fail "the script did not reach its report"
  [ "$(loads)" -eq 2 ] || fail "the language change did not load the scene again"
fi
for _ in $(seq 50); do kill -0 "$tomo_pid" 2>/dev/null || break; sleep 0.1; done
tomo_pid=
grep -qF '  error: ' "$out" && fail "a script command failed"

# The interface of each part of the run, from its "print Managers" lines.
layout() { grep -A3 '] print Managers' "$out" | grep -o 'InterfaceInitializer: [a-z]*' | sed -n "$1p"; }
case $mode in
  turn)
    [ "$(layout 1)" = 'InterfaceInitializer: landscape' ] || fail "the lesson did not start in landscape: $(layout 1)"
    [ "$(layout 2)" = 'InterfaceInitializer: vertical' ] || fail "turned to portrait, the interface stayed: $(layout 2)"
    [ "$(layout 3)" = 'InterfaceInitializer: vertical' ] || fail "after Next the interface is $(layout 3)"
    [ "$(layout 4)" = 'InterfaceInitializer: landscape' ] || fail "turned back, the interface is $(layout 4)"
    # Back on Mars in portrait, Jupiter after Next, still Jupiter in landscape.
    [ "$(grep -c '^content mars title: Marte' "$out")" -eq 1 ] || fail "the portrait scene is not on Mars"
    expect 'content jupiter title: Júpiter'
    expect 'breadcrumbs default_SolarSystem: step jupiter,'
    # The steps entered: Mars; in portrait its first step (where the portrait interface starts),
    # Mars again, Jupiter by Next; in landscape Jupiter again.
    entered=$(sed -n 's/^frame [0-9]*: entered //p' "$out" | tr '\n' ' ')
    [ "$entered" = 'mars sun-overview mars jupiter jupiter ' ] || fail "the steps entered were: $entered"
    # The joystick the pupil had turned on is back in landscape: the turn kept the wish.
    expect 'navigation knob shown' ;;
  language)
    expect 'language=0 LangPref=0'
    expect 'content earth title: Earth'
    grep -qF 'content index' "$out" && fail "the lesson came back on its index"
    expect 'Text: "Content"'
    expect 'Text: "Add note"' ;;
esac
echo "window reload test $mode passed"
