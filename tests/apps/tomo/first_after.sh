#!/bin/sh
# The first line beginning with PREFIX that the player printed after its Nth run (default: the
# first) of the script line COMMAND, which it echoes after the frame number.
# usage: first_after.sh OUT COMMAND PREFIX [N]
awk -v cmd="$2" -v prefix="$3" -v n="${4:-1}" '
  /^\[frame [0-9]+\] / && substr($0, index($0, "] ") + 2) == cmd { seen++; next }
  seen == n && index($0, prefix) == 1 { print; exit }' "$1"
