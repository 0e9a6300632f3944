#!/bin/sh
# A lesson's main interaction, as its step text promises it, done in a real window on a virtual X
# display with the window system's own mouse events: the player's script opens the lesson's step
# and, after a bounded wait, prints the state the interaction must have left.
#   optics     the candle, dragged quickly from low on it, moves (and its image with it)
#   optics_top the candle, dragged slowly from near its top, follows the pointer along the bench
#              and stays on it; entering the step again puts it back where the step starts it
#   history    a press on the date bar shows the whole axis; dragging it moves the period
#   pins       on the whole axis, a click where a shrunk pin sits does nothing; a click on a shown
#              pin opens its event's step: the camera, the side panel and the breadcrumbs on it
#   lab        the pump's lever, held, raises the accumulator's level
#   quiz       an alternative chosen and answered, three times: the result pop-up shows
#   functions  the red point, dragged straight up, stays on the parabola
#   functions_top  on a steep parabola the red point, dragged past the top, stops in view under
#              the bars; pushed out of view by c, it is back in view on "Reflexão", with its
#              reflection
#   tutorial   the main menu's "Tutorial" button opens the tutorial on its track
# usage: lesson_test.sh TOMO BOOK WORKDIR LESSON
# Exits 77 (skipped) when Xvfb is not installed. Every wait is bounded.
tomo=$1 book=$2 work=$3 lesson=$4
. "$(dirname "$0")/x_session.sh"
x_need Xvfb xdotool
expect() { grep -qF -- "$1" "$out" || fail "expected: $1"; }

# The script: open the lesson's step (or only the scene), mark that it is ready, wait for the
# pointer, print.
case $lesson in
  optics) scene=Optics step=optics-mirror report='mirror Bench/Candle' watch='WasDraggedAbs' ;;
  optics_top) scene=Optics step=optics-mirror report='mirror Bench/Candle
print Bench/Candle
step select optics-mirror
wait frames 5
print Bench/Candle' watch='' ;;
  history) scene=History step=rome report='history HistoryTimeline
camera' watch='' ;;
  pins) scene=History step=printing report='camera
content
breadcrumbs' watch='' hold=12 ;;
  lab) scene=Lab step=lab-pump report='lab' watch='LevelChange' ;;
  quiz) scene=SolarSystem step=OrvQuiz-rocky report='quiz' watch='' ;;
  functions) scene=FunctionPlot step=plot-point report='plot FunctionPlot/PontoNaParabola' watch='' ;;
  functions_top) scene=FunctionPlot step=plot-point pre='send FunctionPlot/Parabola/CoefA ControlSlider 1'
    report='plot FunctionPlot/PontoNaParabola
within FunctionPlot/PontoNaParabola OverlayCanvas
apart FunctionPlot/PontoNaParabola TopMenu BreadcrumbsMenu
send FunctionPlot/Parabola/CoefC ControlSlider 1
wait frames 5
plot FunctionPlot/PontoNaParabola
step select plot-reflection
wait frames 10
plot FunctionPlot/Reflexo
within FunctionPlot/PontoNaParabola OverlayCanvas
within FunctionPlot/Reflexo/PontoRefletido OverlayCanvas
apart FunctionPlot/PontoNaParabola TopMenu BreadcrumbsMenu' watch='' ;;
  tutorial) scene=MainSceneMenu step= ready='print OverlayCanvas/MainSceneSelector/TutorialBtn' report='breadcrumbs
content' watch='' ;;
  *) echo "unknown lesson $lesson"; exit 2 ;;
esac
ready=${ready:-print Managers}
{
  printf 'wait frames 5\nload %s\nwait frames 30\n' "$scene"
  [ -n "$step" ] && printf 'step select %s\nwait frames 90\n' "$step"
  [ -n "$pre" ] && printf '%s\nwait frames 5\n' "$pre"
  [ -n "$watch" ] && printf 'messages on %s\n' "$watch"
  printf '%s\nwait seconds %s\n%s\nquit\n' "$ready" "${hold:-8}" "$report"
} > "$work/script.txt"

start_xvfb
start_player_window
# The bounds allow for a machine busy with other tests, where software drawing makes each frame
# several times slower: the script's waits are counted in frames.
wait_for "] $ready" 120 || fail "the lesson's step did not open"
sleep 0.3

# The pointer, in window points from the top-left corner of the 1280x720 window.
move() { xdotool mousemove --window "$window" "$1" "$2"; }
case $lesson in
  optics)  # a press low on the candle and the pointer already away before the next frame
    move 848 440; sleep 0.3
    xdotool mousedown 1 mousemove --window "$window" 820 440 sleep 0.05 mousemove --window "$window" 760 440 \
      sleep 0.2 mouseup 1 ;;
  optics_top)  # a press near the candle's top, where the view's ray runs almost level, then 100 px right
    move 848 290; sleep 0.3; xdotool mousedown 1
    for x in 853 858 863 868 873 878 883 888 893 898 903 908 913 918 923 928 933 938 943 948; do
      move $x 290; sleep 0.08; done
    sleep 0.2; xdotool mouseup 1 ;;
  history)  # press the date bar, wait for the camera to pull back, drag to the 15th century
    move 700 698; sleep 0.2; xdotool mousedown 1; sleep 1.5
    for x in 760 820 880 940 958; do move $x 698; sleep 0.1; done
    xdotool mouseup 1 ;;
  pins)  # press the date bar near its right end (the window round 1965: the Moon landing shown,
    # Volta's battery of 1800 shrunk) and wait for the whole axis; click where Volta's pin would
    # be, left of the Moon's; then the Moon's pin
    move 1015 698; sleep 0.2; xdotool click 1; sleep 2.5
    move 1066 359; sleep 0.2; xdotool click 1; sleep 2
    move 1100 359; sleep 0.2; xdotool click 1 ;;
  lab)  # hold the orange lever
    move 800 336; sleep 0.3; xdotool mousedown 1; sleep 1.5; xdotool mouseup 1 ;;
  quiz)  # the first alternative, then the answer button, three times
    for _ in 1 2 3; do move 640 300; sleep 0.2; xdotool click 1; sleep 0.3; move 640 490; sleep 0.2
      xdotool click 1; sleep 0.5; done ;;
  tutorial)  # the menu's "Tutorial" button, at the bottom left
    move 140 666; sleep 0.3; xdotool click 1 ;;
  functions)  # the red point, from (1, -2), dragged straight up slowly
    move 657 386; sleep 0.3; xdotool mousedown 1
    for y in 370 350 330 310 290 270 250; do move 657 $y; sleep 0.08; done
    xdotool mouseup 1 ;;
  functions_top)  # the red point, from (1, 0) on 2x² - 2, up along the right branch to past the top
    move 657 360; sleep 0.3; xdotool mousedown 1
    for p in '665 330' '672 300' '680 250' '690 200' '700 150' '705 100' '710 60' '712 30'; do
      move ${p% *} ${p#* }; sleep 0.08; done
    xdotool mouseup 1 ;;
esac

wait_for '] quit' 180 || fail "the script did not reach its report"
for _ in $(seq 50); do kill -0 "$tomo_pid" 2>/dev/null || break; sleep 0.1; done
tomo_pid=
grep -q '^window 1280x720$' "$out" || fail "the player did not open its window"
grep -qF '  error: ' "$out" && fail "a script command failed"

case $lesson in
  optics)
    expect 'Bench/Candle WasDraggedAbs'
    expect 'mirror Bench/Candle: image CandleImage at'
    grep -qF 'image CandleImage at (-1.00, 0.50, 0.00)' "$out" && fail "the candle's image did not move" ;;
  optics_top)
    # The candle's positions: after the drag, then after the step was entered again.
    grep '^  Candle \[' "$out" | sed 's/.*Transform: pos (\([^)]*\)).*/\1/' > "$work/candle.txt"
    [ "$(wc -l < "$work/candle.txt")" -eq 2 ] || fail "the candle was not printed twice"
    dragged=$(sed -n 1p "$work/candle.txt")
    # 100 px at the candle's depth is about a unit; the bench holds it between x 0.3 and 2.3.
    echo "$dragged" | awk -F', ' '{ exit !($1 >= 1.5 && $1 <= 2.3 && $2 == "0.50" && $3 == "0.00") }' ||
      fail "the candle did not follow the pointer along the bench: at ($dragged)"
    x=$(echo "$dragged" | cut -d, -f1)
    expect "mirror Bench/Candle: image CandleImage at (-$x, 0.50, 0.00)"
    [ "$(sed -n 2p "$work/candle.txt")" = "1.00, 0.50, 0.00" ] ||
      fail "entering the step again left the candle at ($(sed -n 2p "$work/candle.txt"))" ;;
  history)
    expect 'target=Overview'
    expect 'active=[Printing/PinPosition' ;;
  pins)
    expect 'target=Moon'
    expect 'content moon title: Chegada à Lua'
    expect '      moon "Chegada à Lua" *' ;;
  lab)
    expect 'Bench/Pump LevelChange 1' ;;
  quiz)
    expect 'Registering event SolarSystem1@'
    expect 'answered 3' ;;
  tutorial)
    expect 'scene 9 "Tutorial" loaded'
    expect 'breadcrumbs default_Tutorial: step , strip'
    expect 'content index title: Índice' ;;
  functions)
    line=$(grep '^point FunctionPlot/PontoNaParabola at' "$out" | tail -n 1)
    [ -n "$line" ] || fail "no point printed"
    # on the parabola 0.5 x^2 - 2, at the x it had (the drag was straight up)
    echo "$line" | grep -qF 'at (1.00, -1.50) shown' || fail "the point left the parabola: $line" ;;
  functions_top)
    # Each time: the whole point on the screen and clear of the top bar and the breadcrumbs.
    [ "$(grep -c '^within FunctionPlot/[A-Za-z/]* OverlayCanvas: inside' "$out")" -eq 3 ] ||
      fail "a point was not inside the screen"
    [ "$(grep -c '^apart FunctionPlot/PontoNaParabola [A-Za-z]*: clear' "$out")" -eq 4 ] ||
      fail "the point was under a bar"
    # Stopped on the curve 2x² - 2 near the top (y about 15.4 at this zoom), at x under 3.
    line=$(grep '^point FunctionPlot/PontoNaParabola at' "$out" | head -n 1)
    echo "$line" | awk -F'[(,)]' '{ x = $2; y = $3; exit !(x > 2.8 && x < 3 && y > 15 && y < 16 && (y - 2*x*x + 2)^2 < 0.04) }' ||
      fail "the point did not stop on the curve at the top: $line"
    # c at 6 pushed it out (y over 21); "Reflexão" brought it back on the curve 2x² + 6 near the
    # top (below the zoom bar's handle there), mirrored.
    line=$(grep '^point FunctionPlot/PontoNaParabola at' "$out" | sed -n 2p)
    echo "$line" | awk -F'[(,)]' '{ exit !($3 > 21) }' || fail "c did not push the point out: $line"
    line=$(grep '^reflect FunctionPlot/Reflexo' "$out" | tail -n 1)
    echo "$line" | awk -F'[(,)]' '{ x = $2; y = $3; exit !(x > 0 && y > 13.5 && y < 16 && (y - 2*x*x - 6)^2 < 0.04 && $5 == -x && $6 == y) }' ||
      fail "the point was not brought into view on the curve: $line" ;;
esac
echo "window lesson test $lesson passed"
