#!/usr/bin/env bash
# The browser build's libraries: Debian's sources of SDL2, freetype, SDL2_ttf,
# SDL2_image and SDL2_mixer at pinned versions, built once with Emscripten into
# build-web/libs/<name>-<version> (static library, headers, CMake and
# pkg-config files). A library is built again only when its pin or its build
# options change. Run it, or source it and call web_libs.

SWATTER_WEB_PACKAGES=(emscripten dpkg-dev cmake pkg-config python3 chromium python3-websocket)

# name, Debian source package, pinned version; built in this order.
SWATTER_WEB_LIBS=(
  "SDL2 libsdl2 2.26.5+dfsg-1"
  "freetype freetype 2.12.1+dfsg-5+deb12u4"
  "SDL2_ttf libsdl2-ttf 2.20.1+dfsg-2"
  "SDL2_image libsdl2-image 2.6.3+dfsg-1"
  "SDL2_mixer libsdl2-mixer 2.6.2+dfsg-2"
)

SWATTER_WEB_TOOLS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
SWATTER_WEB_ROOT="$(cd "$SWATTER_WEB_TOOLS/../.." && pwd)"
SWATTER_WEB_BUILD="${SWATTER_WEB_BUILD:-$SWATTER_WEB_ROOT/build-web}"
SWATTER_WEB_JOBS="${SWATTER_WEB_JOBS:-$(nproc)}"

# Emscripten's JS tools look for their node modules (acorn and the like) here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# Each library's own CMake options: only what the game uses, all static.
web_lib_options() {
  case "$1" in
    SDL2) echo -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
    freetype) echo -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    SDL2_ttf) echo -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF ;;
    SDL2_image) echo -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
      -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG_SAVE=OFF \
      -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
      -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
      -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
      -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF ;;
    # OGG through the stb_vorbis copy that ships with SDL2_mixer's sources.
    SDL2_mixer) echo -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
      -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
      -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON ;;
  esac
}

web_lib_prefix() { echo "$SWATTER_WEB_BUILD/libs/$1-$2"; }

# The libraries' install folders, ;-separated, for CMAKE_FIND_ROOT_PATH:
# Emscripten's toolchain finds packages only under its find roots.
web_libs_find_root() {
  local roots=() entry
  for entry in "${SWATTER_WEB_LIBS[@]}"; do
    set -- $entry
    roots+=("$(web_lib_prefix "$1" "$3")")
  done
  (IFS=';'; echo "${roots[*]}")
}

# apt-get with its own source list (deb-src lines of the machine's Debian
# sources), lists and cache under build-web/apt; the machine's apt is untouched.
web_apt() {
  local apt="$SWATTER_WEB_BUILD/apt"
  apt-get -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d" \
    -o Dir::State="$apt/state" -o Dir::State::status="$apt/state/status" \
    -o Dir::Cache="$apt/cache" -o APT::Sandbox::User="$(id -un)" "$@"
}

# Writes deb-src entries for the Debian entries of the apt folder ETC (one-line
# sources.list files and deb822 .sources files) into the folder OUT.
web_src_lists() {
  local etc="$1" out="$2" f
  mkdir -p "$out/sources.list.d"
  cat "$etc/sources.list" "$etc"/sources.list.d/*.list 2>/dev/null |
    sed -n 's|^deb \(.*/debian[-a-z]*/\{0,1\} .*\)|deb-src \1|p' > "$out/sources.list"
  : > "$out/sources.list.d/debian-src.sources"
  for f in "$etc"/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /URIs:[^\n]*\/debian/ && !/Enabled: *no/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$f" >> "$out/sources.list.d/debian-src.sources"
  done
  [ -s "$out/sources.list" ] || [ -s "$out/sources.list.d/debian-src.sources" ]
}

# The private source list from the machine's Debian entries, and its indexes.
web_apt_update() {
  local apt="$SWATTER_WEB_BUILD/apt"
  mkdir -p "$apt/state/lists/partial" "$apt/cache/archives/partial"
  touch "$apt/state/status"
  web_src_lists /etc/apt "$apt" ||
    { echo "No Debian package source in /etc/apt to fetch the web libraries' sources from" >&2; return 1; }
  web_apt update >"$SWATTER_WEB_BUILD/logs/apt-update.log" 2>&1 ||
    { echo "apt-get update failed; see $SWATTER_WEB_BUILD/logs/apt-update.log" >&2; return 1; }
}

# Our own fixes to a library's sources, tools/web/patches/<name>/*.patch,
# named by a digest of their text ("patches:none" when there are none).
web_patches_tag() {
  local patches=("$SWATTER_WEB_TOOLS/patches/$1"/*.patch)
  [ -f "${patches[0]}" ] || { echo "patches:none"; return; }
  echo "patches:$(cat "${patches[@]}" | md5sum | cut -c1-12)"
}

# Unpacks the pinned source into build-web/src, Debian's patches and then
# ours applied.
web_fetch_source() {
  local name="$1" package="$2" version="$3"
  local dest="$SWATTER_WEB_BUILD/src/$name-$version" tag
  tag="$(web_patches_tag "$name")"
  [ -f "$dest/.unpacked" ] && [ "$(cat "$dest/.unpacked")" = "$tag" ] && return 0
  local downloads="$SWATTER_WEB_BUILD/apt/downloads"
  mkdir -p "$downloads" "$SWATTER_WEB_BUILD/src"
  local dsc="$downloads/${package}_${version#*:}.dsc"
  if [ ! -f "$dsc" ]; then
    [ -n "${SWATTER_WEB_APT_READY:-}" ] || { web_apt_update || return 1; SWATTER_WEB_APT_READY=1; }
    (cd "$downloads" && web_apt source --download-only "$package=$version") \
      >>"$SWATTER_WEB_BUILD/logs/apt-source.log" 2>&1 ||
      { echo "Cannot fetch $package $version; see $SWATTER_WEB_BUILD/logs/apt-source.log" >&2; return 1; }
  fi
  rm -rf "$dest"
  dpkg-source --no-check -x "$dsc" "$dest" >>"$SWATTER_WEB_BUILD/logs/apt-source.log" 2>&1 ||
    { echo "Cannot unpack $dsc" >&2; return 1; }
  local fix
  for fix in "$SWATTER_WEB_TOOLS/patches/$name"/*.patch; do
    [ -f "$fix" ] || continue
    patch -d "$dest" -p1 --quiet < "$fix" || { echo "Cannot apply $fix" >&2; return 1; }
  done
  echo "$tag" > "$dest/.unpacked"
}

# Saved results of SDL2's configure checks, so its configure step does not
# run ~160 compiler probes one after another (about 270 s).
SWATTER_WEB_SDL2_CHECKS="$SWATTER_WEB_TOOLS/sdl2-checks.cmake"

web_save_sdl2_checks() {
  local cache="$1"
  {
    echo "# SDL2 2.26.5 configure results under Debian 12's Emscripten 3.1.6, written by"
    echo "# tools/web/libs.sh from a configure run; delete it to probe again."
    grep -E '^(HAVE_[A-Za-z0-9_]*|LIBC_[A-Z_]*|STDC_HEADERS):INTERNAL=' "$cache" |
      sed -E 's/^([^:]*):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } > "$SWATTER_WEB_SDL2_CHECKS"
  echo "Saved SDL2's configure results in $SWATTER_WEB_SDL2_CHECKS" >&2
}

web_sdl2_checks_tag() { echo "checks:$(md5sum < "$SWATTER_WEB_SDL2_CHECKS" | cut -c1-12)"; }

# Configures, builds and installs one library unless the same version was
# built with the same options. The stamp records both.
web_build_lib() {
  local name="$1" package="$2" version="$3"
  local prefix work stamp options
  prefix="$(web_lib_prefix "$name" "$version")"
  work="$SWATTER_WEB_BUILD/work/$name-$version"
  stamp="$prefix/.built"
  options="$(web_lib_options "$name")"
  local initial=() want="$version $options $(web_patches_tag "$name") emcc:$SWATTER_WEB_EMCC"
  if [ "$name" = SDL2 ] && [ -f "$SWATTER_WEB_SDL2_CHECKS" ]; then
    initial=(-C "$SWATTER_WEB_SDL2_CHECKS")
    want="$want $(web_sdl2_checks_tag)"
  fi
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
    return 0
  fi
  web_fetch_source "$name" "$package" "$version" || return 1
  local log="$SWATTER_WEB_BUILD/logs/$name.log" start=$SECONDS
  echo "Building $name $version for the web (log: $log)" >&2
  rm -rf "$work" "$prefix"
  # shellcheck disable=SC2086 # options are words
  if ! { emcmake cmake -S "$SWATTER_WEB_BUILD/src/$name-$version" -B "$work" "${initial[@]}" \
           -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
           -DCMAKE_FIND_ROOT_PATH="$(web_libs_find_root)" $options &&
         cmake --build "$work" -j"$SWATTER_WEB_JOBS" &&
         cmake --install "$work"; } >"$log" 2>&1; then
    echo "Building $name failed; the end of $log:" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
  if [ "$name" = SDL2 ] && [ ${#initial[@]} -eq 0 ]; then
    web_save_sdl2_checks "$work/CMakeCache.txt"
    want="$want $(web_sdl2_checks_tag)"
  fi
  echo "$want" > "$stamp"
  echo "Built $name $version in $((SECONDS - start)) s" >&2
}

# Every library, in order; stops at the first that fails. A library built by
# another Emscripten is built again.
web_libs() {
  mkdir -p "$SWATTER_WEB_BUILD/logs"
  SWATTER_WEB_EMCC="$(emcc -dumpversion)" || return 1
  local entry
  for entry in "${SWATTER_WEB_LIBS[@]}"; do
    # shellcheck disable=SC2086 # an entry is three words
    web_build_lib $entry || return 1
  done
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  source "$SWATTER_WEB_ROOT/tools/setup.sh"
  ensure_packages "${SWATTER_WEB_PACKAGES[@]}"
  web_libs
fi
