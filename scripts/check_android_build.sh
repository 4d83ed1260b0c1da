#!/bin/sh
# Builds the game as Android's SDL activity loads it (the shared library libmain.so, with its
# entry SDL_main; no tests, no tools), starts it through that entry as the activity would and
# takes a screenshot, and checks that no asset is read outside SDL's file layer: no object of
# the game may call a file stream, fopen or open, list a folder, or load a picture, font or
# music by file name, apart from the few files listed below that read no asset.
#   scripts/check_android_build.sh [BUILD_DIR]        (default build/shared)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/shared}
fail() {
  echo "check_android_build: $*" >&2
  exit 1
}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPAIRU_WERROR=ON -DPAIRU_SHARED_MAIN=ON \
  -DPAIRU_BUILD_TESTS=OFF -DPAIRU_BUILD_TOOLS=OFF -DPAIRU_BENCH=OFF >/dev/null
cmake --build "$build" --target main -j "$(nproc)"
lib=$build/libmain.so
[ -f "$lib" ] || fail "no $lib"
nm -D --defined-only "$lib" | grep -qw SDL_main || fail "$lib does not export SDL_main"

# Files that read something other than an asset, and what: the player's store (its SQLite
# file, in the per-user data folder), the process's own memory figures, and the QA scripts a
# designer names on the command line.
allowed='platform/(sqlite_[a-z_]*|kv_store[a-z_]*)\.cpp|platform/memory_stats\.cpp'
allowed="$allowed|tools/qa_driver\.cpp|tools/scripted_capture\.cpp"
forbidden='basic_ifstream|basic_fstream|basic_filebuf|directory_iterator|filesystem::file_size'
forbidden="$forbidden|^(fopen|fopen64|open|open64|IMG_Load|TTF_OpenFont|TTF_OpenFontIndex|Mix_LoadMUS)\$"
found=0
for object in $(find "$build" -name '*.cpp.o' | sort); do
  source=$(echo "$object" | sed 's|.*\.dir/||; s|\.o$||')
  echo "$source" | grep -Eq "^($allowed)\$" && continue
  calls=$(nm -C --undefined-only "$object" | sed 's/^ *U //' | grep -E "$forbidden" || true)
  if [ -n "$calls" ]; then
    echo "$source reads files outside SDL's file layer:" >&2
    echo "$calls" | sed 's/^/    /' >&2
    found=1
  fi
done
[ "$found" = 0 ] || fail "assets must be read through engine::Assets (SDL_RWops)"

loader=$build/load_main
c++ -o "$loader" "$root/scripts/load_main.cpp" -ldl
shot=$build/android-entry.png
rm -f "$shot"
"$loader" "$lib" --screenshot "$shot" --scene HomeP --quick-start --time 1 \
  >"$build/android-entry.log" 2>&1 || fail "SDL_main failed: $(cat "$build/android-entry.log")"
[ -s "$shot" ] || fail "SDL_main wrote no screenshot"
echo "check_android_build: libmain.so exports SDL_main, starts through it and reads its assets through SDL"
