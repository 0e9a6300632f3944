#!/bin/sh
# Compares the first and the last `dump PATH` of a player's output: a lesson gone forward and back
# must find the objects as they were. Rotations and animators' times are left out (planets spin
# with the time), and so is the text matching the optional extended regular expression (states
# that leaving a step leaves as they are).
# Usage: same_dumps.sh OUTPUT PATH [IGNORED_TEXT]
out=$1 path=$2 ignored=${3:-'^$'}
blocks=$(mktemp -d) || exit 1
trap 'rm -rf "$blocks"' EXIT
awk -v want="dump $path" -v dir="$blocks" '
  /^\[frame [0-9]+\] / { line = $0; sub(/^\[frame [0-9]+\] /, "", line); inside = (line == want); if (inside) n++; next }
  inside { print > (dir "/" n) }
  END { print n + 0 > (dir "/count") }' "$out"
n=$(cat "$blocks/count")
if [ "$n" -lt 2 ]; then echo "fewer than two dumps of $path"; exit 1; fi
strip() { sed -e 's/ rot ([^)]*)//g' -e 's/ t=[0-9.]*//g' "$1" | sed -E -e "s/$ignored//g"; }
strip "$blocks/1" > "$blocks/first"
strip "$blocks/$n" > "$blocks/last"
diff "$blocks/first" "$blocks/last" && echo "dump $path: the same after $n dumps"
