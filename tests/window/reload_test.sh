#!/bin/sh
# The lesson loaded again in a real window on a virtual X display, and back on the pupil's step:
#   turn      the window, at 1280x720 on Mars, is resized by steps (as a drag does) to 720x1280:
#             the scene loads once more, in the portrait interface, on Mars, and Next goes on to
#             Jupiter there; resized back the same way, the landscape interface is back, on Jupiter,
#             with the joystick the pupil had turned on
#   language  on the Earth's step the settings menu is opened with the window system's mouse
#             ("tomo"), English chosen and confirmed: the scene loads again in English, on the
#             Earth, and the side panel's labels read in English
#   plot_turn, plot_language
#             on "Uma parábola" the coefficient c's bar is dragged from -2 to 3,5 with the window
#             system's mouse; the window is then turned to portrait and back, or the language
#             changed to English as above: each time the scene loads again, back on the step, with
#             c still at 3,5 on its bar, in its value and in the parabola drawn
# usage: reload_test.sh TOMO BOOK WORKDIR turn|language|plot_turn|plot_language
# Exits 77 (skipped) when Xvfb or xdotool is not installed. Every wait is bounded.
tomo=$1 book=$2 work=$3 mode=$4
. "$(dirname "$0")/x_session.sh"
x_need Xvfb xdotool
expect() { grep -qF -- "$1" "$out" || fail "expected: $1"; }
# loads N: how many times the lesson scene was loaded.
case $mode in plot_*) lesson=FunctionPlot ;; *) lesson=SolarSystem ;; esac
loads() { grep -cF "\"$lesson\" loaded" "$out"; }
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
  # c's value, its bar and the parabola after the drag and after each reload.
  plot_*) c='print FunctionPlot/Coeficientes/Painel/TextoC
print FunctionPlot/Coeficientes/Painel/SliderC
plot FunctionPlot/Parabola'
    printf 'wait frames 5\nconfig languages 0 1\nload FunctionPlot\nwait frames 30\nstep watch\nstep select plot-parabola
wait frames 90\nprint Managers\nwait frames 300\n%s\nprint Managers\nwait frames 400\nprint Managers\n%s
wait frames 400\nprint Managers\n%s\ncontent\nquit\n' "$c" "$c" "$c" ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac > "$work/script.txt"

start_xvfb
start_player_window
xdotool windowmove "$window" 0 0
wait_for '] print Managers' 120 || fail "the lesson's step did not open"
sleep 0.3

# markers N: how many marks the script has printed.
markers() { grep -c '] print Managers' "$out"; }
turn() {
  resize_by 1100x800 900x1000 800x1100 720x1280
  for _ in $(seq 600); do [ "$(markers)" -ge "$1" ] && break; sleep 0.1; done
  [ "$(loads)" -eq 2 ] || fail "turned to portrait, the scene was loaded $(loads) time(s), not twice"
  resize_by 800x1100 1000x900 1280x720
  wait_for '] quit' 180 || fail "the script did not reach its report"
  [ "$(loads)" -eq 3 ] || fail "turned back to landscape, the scene was loaded $(loads) time(s), not 3 times"
}
choose_english() {
  # "tomo" opens the settings menu; English, then OK in the confirmation.
  xdotool mousemove --window "$window" 88 21 click 1 || fail "xdotool could not click"
  sleep 1.5
  xdotool mousemove --window "$window" 447 170 click 1 || fail "xdotool could not click"
  sleep 1.5
  xdotool mousemove --window "$window" 553 440 click 1 || fail "xdotool could not click"
  wait_for '] quit' 180 || fail "the script did not reach its report"
  [ "$(loads)" -eq 2 ] || fail "the language change did not load the scene again"
}
# drag_c: c's bar, at the top right of the view (x 1000 to 1188 for -6 to 6), pressed on its
# handle at -2 and moved in steps 87 px right, to 3,5.
drag_c() {
  xdotool mousemove --window "$window" 1063 168 || fail "xdotool could not move"
  sleep 0.3
  xdotool mousedown 1
  for x in 1080 1100 1120 1140 1150; do xdotool mousemove --window "$window" $x 168; sleep 0.08; done
  sleep 0.2
  xdotool mouseup 1
  for _ in $(seq 600); do [ "$(markers)" -ge 2 ] && break; sleep 0.1; done
  [ "$(markers)" -ge 2 ] || fail "the script did not go on after the drag"
  sleep 0.3
}
case $mode in
  turn) turn 3 ;;
  language) choose_english ;;
  plot_turn) drag_c; turn 3 ;;
  plot_language) drag_c; choose_english ;;
esac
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
  plot_*)
    # c after the drag, then after each reload: its value (written with a comma in every
    # language), its bar, and the parabola drawn.
    values=$(sed -n 's/^  TextoC \[.*Text: "\([^"]*\)".*/\1/p' "$out" | tr '\n' ' ')
    [ "$values" = '3,5 3,5 3,5 ' ] || fail "c read after the drag and the reloads: $values"
    bars=$(sed -n 's/^  SliderC \[.*Slider: value \([-0-9.]*\).*/\1/p' "$out" | sort -u)
    [ "$(echo "$bars" | wc -l)" -eq 1 ] || fail "c's bar did not keep its value: $bars"
    # Each curve drawn is 0.5 x² + c with c = 3.5 at both its ends (with c = -2 it would be 5.5
    # lower).
    [ "$(grep -c '^  piece 0 ' "$out")" -eq 3 ] || fail "the parabola was not drawn three times"
    grep '^  piece 0 ' "$out" | sed 's/.*from (\([^,]*\), \([^)]*\)) to (\([^,]*\), \([^)]*\)).*/\1 \2 \3 \4/' |
      awk '{ for (i = 1; i <= 3; i += 2) { d = $(i + 1) - 0.5 * $i * $i - 3.5; if (d < -0.1 || d > 0.1) bad = 1 } }
           END { exit bad }' || fail "a parabola was drawn with another c: $(grep '^  piece 0 ' "$out")"
    # Each load of the scene comes to the parabola's step.
    [ "$(grep -c '^frame [0-9]*: entered plot-parabola' "$out")" -ge "$(loads)" ] || fail "a reload left the parabola's step"
    if [ "$mode" = plot_language ]; then expect 'content plot-parabola title: A parabola'
    else expect 'content plot-parabola title: Uma parábola'; fi ;;
  language)
    expect 'language=0 LangPref=0'
    expect 'content earth title: Earth'
    grep -qF 'content index' "$out" && fail "the lesson came back on its index"
    expect 'Text: "Content"'
    expect 'Text: "Add note"' ;;
esac
echo "window reload test $mode passed"
