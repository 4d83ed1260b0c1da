#!/bin/sh
# Installs the game from BUILD_DIR into a scratch prefix and checks it as a player's machine
# would see it: every file in its standard place, the menu entry and the AppStream data
# valid, and the installed game starting from its menu entry's command and drawing the home
# screen from its own assets, with the source tree's assets out of reach.
#   scripts/check_install.sh BUILD_DIR
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: check_install.sh BUILD_DIR}" && pwd)
app=com.pairustudio.pairu
work=$(mktemp -d "${TMPDIR:-/tmp}/pairu-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() {
  echo "check_install: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
for f in bin/pairu share/pairu/levels.json share/pairu/config.json share/pairu/fonts/game_font.ttf \
  share/pairu/ui/manifest.json share/pairu/tiles/manifest.json share/pairu/fonts/LICENSE \
  share/pairu/tiles/LICENSE share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
  share/icons/hicolor/256x256/apps/$app.png share/icons/hicolor/48x48/apps/$app.png \
  share/doc/pairu/LICENSE share/doc/pairu/assets/tiles/LICENSE share/doc/pairu/assets/fonts/LICENSE; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "the menu entry is not valid"
else
  echo "check_install: desktop-file-validate not found; menu entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "the AppStream metadata is not valid"; }
else
  echo "check_install: appstreamcli not found; AppStream metadata not validated"
fi

# The command the menu entry runs, found on the PATH as a desktop would.
command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app.desktop" | cut -d' ' -f1)
[ "$command" = pairu ] || fail "the menu entry runs '$command', not pairu"
cat >"$work/run.sh" <<RUN
cd "$work" && env -u PAIRU_ASSET_DIR PATH="$prefix/bin:/usr/bin:/bin" \
  $command --screenshot home.png --scene HomeP --quick-start --time 1 >run.out 2>run.err
RUN
# Hide the source tree's assets (and the build tree's link to them) behind empty folders, in
# a mount namespace of our own; where one cannot be made, the game still runs from elsewhere.
mkdir "$work/empty"
if unshare -rm true 2>/dev/null; then
  unshare -rm sh -c "mount --bind '$work/empty' '$root/assets' && sh '$work/run.sh'" ||
    fail "the installed game failed: $(cat "$work/run.err")"
else
  echo "check_install: no mount namespace here; the source assets stay visible"
  sh "$work/run.sh" || fail "the installed game failed: $(cat "$work/run.err")"
fi
[ -s "$work/home.png" ] || fail "no screenshot was written"
if grep -q '^error:' "$work/run.err"; then fail "the installed game logged errors: $(cat "$work/run.err")"; fi
echo "check_install: the installed game ran from $prefix"
