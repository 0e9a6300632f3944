#!/bin/sh
# The main menu's row of cards, moved in a real window on a virtual X display with the window
# system's own wheel and mouse: three notches down over the globe card's index (which fits, so it
# cannot scroll) move the row on to the right; a sideways drag that starts on that index moves
# the row along with the pointer, and the press on the card opens no lesson.
# usage: menu_scroll_test.sh TOMO BOOK WORKDIR
# Exits 77 (skipped) when Xvfb or xdotool is not installed. Every wait is bounded.
tomo=$1 book=$2 work=$3
. "$(dirname "$0")/x_session.sh"
x_need Xvfb xdotool

# The globe card's centre after each step (screen pixels from the bottom left).
printf 'wait frames 5\nmenu\nwait frames 181\nmenu\nwait frames 182\nmenu\nquit\n' > "$work/script.txt"
start_xvfb
start_player_window
globe() { sed -n 's/^panel GlobePanel ".*" at \([0-9-]*\) \([0-9-]*\)$/\1 \2/p' "$out" | sed -n "$1p"; }
wait_for '] wait frames 181' 120 || fail "the menu did not show"
at=$(globe 1)
[ -n "$at" ] || fail "the globe card was not found"
x=${at% *} y=$((720 - 1 - ${at#* } + 60))  # the window's pixels count from its top; low in the index
sleep 0.3
xdotool mousemove --window "$window" "$x" "$y" click --delay 120 --repeat 3 5 || fail "xdotool could not turn the wheel"
wait_for '] wait frames 182' 120 || fail "the run did not go on"
after_wheel=$(globe 2)
x=${after_wheel% *}
xdotool mousemove --window "$window" "$x" "$y" mousedown 1 || fail "xdotool could not press"
for dx in 20 40 60 80 100 120 140 160 180 200; do
  xdotool mousemove --window "$window" $((x - dx)) "$y"; sleep 0.05
done
xdotool mouseup 1
wait_for '] quit' 120 || fail "the run did not end"
for _ in $(seq 50); do kill -0 "$tomo_pid" 2>/dev/null || break; sleep 0.1; done
tomo_pid=
after_drag=$(globe 3)
x0=${at% *} x1=${after_wheel% *} x2=${after_drag% *}
[ "$x1" -lt $((x0 - 100)) ] || fail "the wheel over the globe's index did not move the row (x $x0, then $x1)"
[ "$x2" -lt $((x1 - 100)) ] || fail "the drag on the globe's index did not move the row (x $x1, then $x2)"
grep -q 'scene [0-9]* "Globe" loaded' "$out" && fail "the press on the card opened its lesson"
echo "window menu scroll test passed"
