#!/usr/bin/env bash
# The Debian package: built by CPack from the build folder, it installs below /usr with the
# game in the games path, and its dependencies are the libraries dpkg-shlibdeps found in the
# program plus the fonts the game looks for.
#   package.sh BUILD_DIR
set -euo pipefail
build_dir=$(cd "$1" && pwd -P)
work=$(mktemp -d "${TMPDIR:-/tmp}/brenvik-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing: run scripts/setup (Debian package dpkg-dev)"

(cd "$build_dir" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/brenvik_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no package: $(ls "$work")"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = brenvik ] || fail "the package is not called brenvik"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
# The package names alone, one a line, without their versions.
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//')
for needed in libc6 libstdc++6 libsdl2-2.0-0 zlib1g fonts-comfortaa fonts-dejavu-core; do
  grep -qxF "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
grep -qE 'libsdl2-2\.0-0 \(>= [0-9]' <<<"$depends" || fail "dpkg-shlibdeps gave SDL no version: $depends"
# Speech is loaded at run time when present, never a hard dependency.
[ "$(dpkg-deb -f "$deb" Recommends)" = libspeechd2 ] || fail "the package does not recommend libspeechd2"
! grep -q speech <<<"$depends" || fail "speech must not be a dependency: $depends"

dpkg-deb -c "$deb" | awk '{ print $6 }' >"$work/contents"
for file in ./usr/games/brenvik ./usr/share/brenvik/levels/level00.json ./usr/share/brenvik/audio/music/menu.ogg \
            ./usr/share/applications/org.vellmar.Brenvik.desktop ./usr/share/metainfo/org.vellmar.Brenvik.metainfo.xml \
            ./usr/share/icons/hicolor/512x512/apps/org.vellmar.Brenvik.png ./usr/share/man/man6/brenvik.6.gz \
            ./usr/share/doc/brenvik/copyright ./usr/share/doc/brenvik/changelog.gz; do
  grep -qxF "$file" "$work/contents" || fail "the package lacks $file"
done
! grep -v '^\./usr/\|^\./$\|^\./usr$' "$work/contents" | grep -q . || fail "the package puts files outside /usr: $(grep -v '^\./usr' "$work/contents")"

# Debian's own package checker has nothing to say of it: no error, no warning.
command -v lintian >/dev/null || fail "lintian is missing: run scripts/setup (Debian package lintian)"
lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
! grep -E '^[EW]: ' "$work/lintian.log" || fail "lintian found faults: $(grep -E '^[EW]: ' "$work/lintian.log")"

# What the package would install runs from there: unpacked, the game finds its data.
dpkg-deb -x "$deb" "$work/root"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" HOME="$work" XDG_DATA_HOME="$work/share" \
  "$work/root/usr/games/brenvik" --headless --frames 2 >"$work/run.log" 2>&1 || fail "the packaged game did not start: $(cat "$work/run.log")"
echo "package: passed ($(basename "$deb"), Depends: $depends)"
