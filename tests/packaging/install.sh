#!/usr/bin/env bash
# The installed game on its own: `cmake --install` into a staging folder, the prefix moved
# elsewhere, the source and build trees hidden behind empty file systems in a mount namespace
# of its own, and the game started by its desktop entry's command, headless, to the title
# screen. Then the installed desktop entry, metadata and manual page go through their
# validators, and a missing or incomplete data folder must stop the game with its name.
#   install.sh SOURCE_DIR BUILD_DIR CHECKER
set -euo pipefail
source_dir=$(cd "$1" && pwd -P)
build_dir=$(cd "$2" && pwd -P)
checker=$3
app_id=org.vellmar.Brenvik

# Outside both trees, so hiding them leaves it in view.
work=$(mktemp -d "${TMPDIR:-/tmp}/brenvik-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "install: $*" >&2
  exit 1
}
need() {
  command -v "$1" >/dev/null || fail "$1 is missing: run scripts/setup (Debian package $2)"
}
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need groff groff-base

DESTDIR="$work/stage" cmake --install "$build_dir" --prefix /usr >"$work/install.log" || fail "cmake --install failed: $(cat "$work/install.log")"
mv "$work/stage/usr" "$work/moved"
prefix=$work/moved

for file in games/brenvik share/brenvik/levels/level00.json share/brenvik/levels/level59.json \
            share/brenvik/Translations/keys share/brenvik/pages/English/privacy.txt \
            share/brenvik/audio/music/menu.ogg share/brenvik/audio/sounds/button.ogg \
            share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml share/man/man6/brenvik.6.gz; do
  [ -f "$prefix/$file" ] || fail "the install lacks $file"
done
for size in 16 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -f "$icon" ] || fail "the install lacks the ${size} pixel icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
  [ "$width $height" = "$size $size" ] || fail "the ${size} pixel icon is ${width}x${height}"
done
[ ! -e "$prefix/games/brenvik-levels" ] || fail "brenvik-levels was installed without being asked for"
[ ! -e "$prefix/share/brenvik/music" ] || fail "the music's scores were installed; the game plays the rendered audio"

# No path of this build in the program's constant data (its debugging sections name sources,
# which is what they are for).
objcopy --dump-section .rodata="$work/rodata" "$prefix/games/brenvik"
for tree in "$source_dir" "$build_dir"; do
  ! grep -qaF "$tree" "$work/rodata" || fail "the program has $tree compiled in"
done

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "the desktop entry is not valid"
for metainfo in "$prefix/share/metainfo/$app_id.metainfo.xml" "$build_dir/packaging/with-screenshots.metainfo.xml"; do
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || fail "$(cat "$work/appstream.log")"
done
grep -q '<release version="[0-9][0-9.]*" date="' "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "the metadata has no release"
warnings=$(gzip -dc "$prefix/share/man/man6/brenvik.6.gz" | groff -man -ww -z 2>&1)
[ -z "$warnings" ] || fail "the manual page has problems: $warnings"

# The menu's command, found on the path as a desktop would find it.
command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")
[ "$command" = brenvik ] || fail "the desktop entry starts '$command'"
cat >"$work/title.txt" <<'SCRIPT'
wait 4
expect scene Titlescreen
screenshot title.png
quit
SCRIPT
mkdir -p "$work/run"
cat >"$work/hidden.sh" <<HIDDEN
set -euo pipefail
for tree in "$build_dir" "$source_dir"; do
  if [ -d "\$tree" ]; then
    mount -t tmpfs brenvik-hidden "\$tree"
  fi
done
[ ! -e "$source_dir/data/levels/level00.json" ] || { echo "the source tree is still in view" >&2; exit 1; }
cd "$work/run"
HOME="$work/run" XDG_DATA_HOME="$work/run/share" PATH="$prefix/games:\$PATH" \
  ASAN_OPTIONS="\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}detect_leaks=0" \
  $command --headless --seed 1 --script "$work/title.txt" --screenshot final.png
HIDDEN
hidden=(unshare -m)
if ! unshare -m true 2>/dev/null; then
  # Without root, a user namespace lends the rights to mount in a namespace of one's own.
  hidden=(unshare -r -m)
  unshare -r -m true 2>/dev/null || { echo "install: cannot make a mount namespace here; skipped" >&2; exit 77; }
fi
"${hidden[@]}" bash "$work/hidden.sh" >"$work/run.log" 2>&1 || fail "the installed game did not reach the title: $(cat "$work/run.log")"
BRENVIK_SMOKE_SCREENSHOTS="$work/run/title.png:$work/run/final.png" "$checker" --gtest_filter='ScreenshotCheck.SmokeRun*' \
  >"$work/check.log" 2>&1 || fail "the title screenshots are missing or blank: $(cat "$work/check.log")"

# A data folder that cannot play stops the game before any window, naming the folder.
expect_refusal() {
  local what=$1 folder=$2
  shift 2
  set +e
  env "$@" "$prefix/games/brenvik" --headless --frames 2 >"$work/refused.log" 2>&1
  local status=$?
  set -e
  [ "$status" -eq 1 ] || fail "$what: the game exited with status $status, not 1"
  grep -qF "$folder" "$work/refused.log" || fail "$what: the message does not name $folder: $(cat "$work/refused.log")"
}
expect_refusal "a named folder that does not exist" "$work/nothing" BRENVIK_DATA="$work/nothing"
mv "$prefix/share/brenvik/levels" "$work/levels-aside"
expect_refusal "an installed folder without its levels" "$prefix/share/brenvik" HOME="$work/run"
mv "$work/levels-aside" "$prefix/share/brenvik/levels"
mv "$prefix/share/brenvik" "$work/data-aside"
expect_refusal "no installed folder at all" "$prefix/share/brenvik, $prefix/data" HOME="$work/run"
BRENVIK_DATA="$work/data-aside" HOME="$work/run" XDG_DATA_HOME="$work/run/share" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$prefix/games/brenvik" --headless --frames 2 >"$work/named.log" 2>&1 || fail "BRENVIK_DATA was not followed: $(cat "$work/named.log")"

echo "install: passed"
