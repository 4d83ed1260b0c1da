#!/bin/sh
# Renders every screen of the game, as the scripts in scripts/shots/ reach them, at the
# window shapes we lay out for (9:16, 9:19.5, 3:4 and 16:9, each in portrait and landscape):
# OUT/WxH/NAME.png, OUT being build/shots unless given. Needs no display.
#   scripts/shots.sh [OUT] [SIZE...]     e.g. scripts/shots.sh /tmp/shots 1080x1920
# PAIRU names the game binary (default build/release/pairu). In a script, @HOME@ stands for
# the home scene of the window's shape (HomeP or HomeL).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
pairu=${PAIRU:-$root/build/release/pairu}
out=${1:-$root/build/shots}
[ $# -gt 0 ] && shift
sizes=${*:-1080x1920 1080x2340 1440x1920 1920x1080 2340x1080 1920x1440}
case $out in /*) ;; *) out=$(pwd)/$out ;; esac
case $pairu in /*) ;; *) pairu=$(pwd)/$pairu ;; esac
status=0
for size in $sizes; do
  w=${size%x*}
  h=${size#*x}
  home=HomeP
  [ "$w" -gt "$h" ] && home=HomeL
  mkdir -p "$out/$size"
  for script in "$root"/scripts/shots/*.qa; do
    name=$(basename "$script" .qa)
    sed "s/@HOME@/$home/g" "$script" >"$out/$size/$name.qa"
    if ! (cd "$out/$size" && "$pairu" --screenshot "$name.png" --script "$name.qa" --size "$size" \
      >"$name.out" 2>"$name.log"); then
      echo "failed: $size $name (see $out/$size/$name.log)" >&2
      status=1
    fi
  done
  echo "$out/$size"
done
exit $status
