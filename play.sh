#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it. Arguments go to the game.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$root/build/release"
game="$build/pairu"
# The game exits with this status when it cannot open a window.
no_window_status=3

no_display() {
  echo "No display found: run ${game#"$PWD"/} --screenshot out.png to render the game to a PNG instead."
  exit 1
}

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target pairu -j "$(nproc)"

# Without a display server the window cannot open; flags that need no window still run.
needs_window=1
for arg in "$@"; do
  case "$arg" in
    --screenshot | --screenshot=* | --help | -h | --version) needs_window=0 ;;
  esac
done
if ((needs_window)) && [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  no_display
fi

status=0
"$game" "$@" || status=$?
if ((status == no_window_status)); then
  no_display
fi
exit "$status"
