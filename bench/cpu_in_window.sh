#!/usr/bin/env bash
# CPU use of the windowed game, in a virtual display at 60 Hz: the idle home screen (opened
# directly, and reached from the start-up screen, which asks for no vsync), a level in play
# with nobody tapping, and a level the bot plays (a tap every half second). For each,
# the game runs, is brought to the state, and then the CPU time of its process (every thread:
# the game, the renderer's, the sound's) is read from /proc over a stretch of wall time.
#
#   bench/cpu_in_window.sh [PAIRU_BINARY]      (default: build/release/pairu)
#
# Needs Xvfb and xdotool (apt-get install xvfb xdotool). Budget: under 25 % of one core for
# the idle home screen and for the level in play.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$root/build/release/pairu}"
measure_seconds="${PAIRU_MEASURE_SECONDS:-10}"

if [[ "${2:-}" != "--inside" ]]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "cpu_in_window.sh: needs $tool (apt-get install xvfb xdotool)" >&2; exit 2; }
  done
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$game" --inside
fi

ticks_per_second="$(getconf CLK_TCK)"
store="$(mktemp -d)/progress.db"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Runs the game with its arguments, waits `settle` seconds, runs `prepare` (may be empty),
# then prints the CPU share over the next stretch.
measure() {
  local name="$1" settle="$2" prepare="$3"
  shift 3
  "$game" --size 540x960 --store "$store" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  if [[ -n "$prepare" ]]; then
    $prepare
    sleep 2
  fi
  local t0 c0 t1 c1
  t0="$(date +%s.%N)"
  c0="$(cpu_ticks "$pid")"
  sleep "$measure_seconds"
  c1="$(cpu_ticks "$pid")"
  t1="$(date +%s.%N)"
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v n="$name" -v c="$((c1 - c0))" -v hz="$ticks_per_second" -v t0="$t0" -v t1="$t1" \
    'BEGIN { printf "%-44s %5.1f %% of one core (budget 25 %%)\n", n, 100 * c / hz / (t1 - t0) }'
}

# The start panel's Play button, in the middle of a 540 x 960 window, 60 % down.
press_play() {
  local window
  window="$(xdotool search --name '^pairu$' | head -1)"
  xdotool mousemove --window "$window" 270 600 click 1
}

measure "idle home screen" 3 "" --scene HomeP
measure "idle home screen, after the start-up screen" 3 "" --quick-start
measure "level in play, nobody tapping" 9 press_play --scene PlayP --mode ClassicEasy
measure "level played by the bot (a tap every 0.5 s)" 10 "" --scene PlayP --mode ClassicEasy --autoplay
