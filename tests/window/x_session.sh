# Shared by the window tests (sourced after $work, $tomo and $book are set): a fresh work folder,
# the player's output in $work/out.txt, clean-up of the player and the virtual display at exit,
# bounded waits on the output, and the start of Xvfb and of the player's window.

# x_need TOOL...: skips the test (exit 77) when a tool is not installed.
x_need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed: skipped"; exit 77; }
  done
}

rm -rf "$work" && mkdir -p "$work" || exit 1
out="$work/out.txt"
xvfb_pid= tomo_pid=
cleanup() {
  [ -n "$tomo_pid" ] && kill "$tomo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- player output:"; cat "$out" 2>/dev/null; exit 1; }
# wait_for TEXT SECONDS: until the player's output holds TEXT.
wait_for() {
  for _ in $(seq $(($2 * 10))); do grep -qF -- "$1" "$out" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# start_xvfb: a 1600x1000 virtual display (Xvfb picks a free number and writes it to fd 3), the
# display of everything started after it.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
  unset WAYLAND_DISPLAY
}

# start_player_window: the player on $work/script.txt in a window; $window is its X window.
start_player_window() {
  "$tomo" run "$book" --script "$work/script.txt" --data "$work/data" > "$out" 2>&1 &
  tomo_pid=$!
  window=$(timeout 8 xdotool search --sync --onlyvisible --name '^Sample Book$' | head -n 1)
  [ -n "$window" ] || fail "no window appeared"
}
