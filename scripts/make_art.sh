#!/bin/sh
# Regenerate the game's art (tile pictures, UI font, UI sprites) from Debian
# packages.  For designers; CI uses the committed PNG files.
#
# Needs: fonts-noto-color-emoji fonts-open-sans python3 python3-fonttools
#        python3-pil librsvg2-bin
#
# Usage: scripts/make_art.sh [tiles] [font] [ui] [icon]     (default: all four)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
missing=""
for pkg in fonts-noto-color-emoji fonts-open-sans python3-fonttools python3-pil librsvg2-bin; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing="$missing $pkg"
done
if [ -n "$missing" ]; then
    echo "make_art: missing Debian packages:$missing" >&2
    echo "          install them with: apt-get install$missing" >&2
    exit 1
fi

# Debian's own interpreter, where python3-fonttools and python3-pil live.
exec /usr/bin/python3 "$root/scripts/make_art.py" "$root" "$@"
