#!/usr/bin/env bash
# Builds the libraries of the browser build once, as static WebAssembly libraries, from
# Debian's own source packages: SDL2, zlib, libpng, FreeType, HarfBuzz, SDL2_ttf, FriBidi,
# libjpeg-turbo, libogg, libvorbis, SDL2_mixer and googletest. They are installed into a
# prefix in the cache folder (see env.sh) and reused while this recipe is unchanged.
# Installs emscripten and dpkg-dev when missing, and adds deb-src entries for the archive's
# own suites when apt knows no source packages yet.
set -euo pipefail
source "$(dirname "$0")/env.sh"

prefix="$web_libs/prefix"
if [ -f "$prefix/.complete" ]; then
  exit 0
fi
web_packages emscripten dpkg-dev ninja-build cmake make pkg-config

if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
  echo "adding deb-src entries for the archive's suites"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q '^URIs:.*debian' "$f" || continue
    sed -n '/^Types:/s/^Types:.*/Types: deb-src/;p' "$f" | as_root tee "/etc/apt/sources.list.d/sowar-src-$(basename "$f")" >/dev/null
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list | as_root tee /etc/apt/sources.list.d/sowar-src.list >/dev/null
  fi
  as_root apt-get update -qq
fi

src="$web_libs/src"
logs="$web_libs/logs"
mkdir -p "$src" "$logs" "$prefix" "$web_libs/build"
echo "building the web libraries into $prefix (logs in $logs)"

# The source package's folder in $src, fetched once. The revisions named first are tried first
# (the archive's index has named revisions that were no longer there), then every revision
# apt knows, then whatever apt picks.
fetch() {
  local pkg=$1
  shift
  if [ -f "$src/$pkg/.fetched" ]; then
    echo "$src/$pkg/$(cat "$src/$pkg/.fetched")"
    return
  fi
  rm -rf "$src/$pkg"
  mkdir -p "$src/$pkg"
  local versions=("$@") v
  mapfile -t -O ${#versions[@]} versions < <(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -ru)
  for v in "${versions[@]}" ""; do
    if (cd "$src/$pkg" && apt-get source -qq --only-source "$pkg${v:+=$v}" >>"$logs/$pkg-fetch.log" 2>&1); then
      local dir
      dir=$(cd "$src/$pkg" && find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | head -1)
      echo "$dir" >"$src/$pkg/.fetched"
      echo "$src/$pkg/$dir"
      return
    fi
  done
  echo "cannot fetch the source package $pkg (see $logs/$pkg-fetch.log)" >&2
  return 1
}

export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
unset PKG_CONFIG_PATH

cmake_lib() {
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$web_libs/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$web_root/node.sh" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@"
  cmake --build "$web_libs/build/$name" -j "$web_jobs"
  cmake --install "$web_libs/build/$name"
}

# One library: its log, and a stamp so that a later run after a failure starts where it stopped.
step() {
  local name=$1
  shift
  [ -f "$prefix/.done-$name" ] && return 0
  local t0=$SECONDS
  # In its own shell, outside any condition, so that errexit holds inside it.
  ("$@") >"$logs/$name.log" 2>&1 &
  if wait $!; then
    touch "$prefix/.done-$name"
    echo "  $name: $((SECONDS - t0)) s"
  else
    echo "  $name failed; the end of $logs/$name.log:" >&2
    tail -40 "$logs/$name.log" >&2
    return 1
  fi
}

build_sdl2() {
  local dir
  dir=$(fetch libsdl2)
  # SDL's GLES2 renderer uploads a batch's vertices even when it has none; WebGL 2 reads a
  # bufferSubData of length 0 as "to the end of the source" and warns of an overflow on the
  # console at every such frame. An empty batch uploads nothing.
  local gles2="$dir/src/render/opengles2/SDL_render_gles2.c"
  if ! grep -q 'else if (vertsize > 0)' "$gles2"; then
    perl -0pi -e 's/\} else \{(\n\s*data->glBufferSubData\(GL_ARRAY_BUFFER, 0, vertsize, vertices\);)/} else if (vertsize > 0) {$1/' "$gles2"
    grep -q 'else if (vertsize > 0)' "$gles2"
  fi
  # Every switch to a texture as the render target asks whether its framebuffer is complete:
  # in a browser that question waits for the GPU to finish all the work queued so far (WebGL's
  # checkFramebufferStatus is synchronous), tens of milliseconds in a frame that draws into
  # layers. A colour texture attached is always complete; the answer is taken as given.
  if ! grep -q 'status = GL_FRAMEBUFFER_COMPLETE;' "$gles2"; then
    perl -0pi -e 's/status = data->glCheckFramebufferStatus\(GL_FRAMEBUFFER\);/status = GL_FRAMEBUFFER_COMPLETE;/' "$gles2"
    grep -q 'status = GL_FRAMEBUFFER_COMPLETE;' "$gles2"
  fi
  cmake_lib sdl2 "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
build_zlib() {
  local dir
  dir=$(fetch zlib 1:1.2.13.dfsg-1)
  rm -rf "$web_libs/build/zlib" && cp -a "$dir" "$web_libs/build/zlib"
  cd "$web_libs/build/zlib"
  emconfigure ./configure --static --prefix="$prefix"
  emmake make -j "$web_jobs" libz.a
  emmake make install
}
build_png() {
  cmake_lib png "$(fetch libpng1.6 1.6.39-2+deb12u6 1.6.39-2)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
}
build_freetype() {
  cmake_lib freetype "$(fetch freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix"
}
build_harfbuzz() {
  cmake_lib harfbuzz "$(fetch harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
}
build_ttf() {
  cmake_lib ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DSDL2TTF_INSTALL=ON
}
build_fribidi() {
  local dir
  dir=$(fetch fribidi)
  rm -rf "$web_libs/build/fribidi" && cp -a "$dir" "$web_libs/build/fribidi"
  cd "$web_libs/build/fribidi"
  # Its config.sub does not know emscripten; the host only names a 32-bit target.
  emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" --disable-shared --enable-static --disable-docs
  emmake make -j "$web_jobs" -C lib
  emmake make -C lib install
  emmake make install-pkgconfigDATA
}
build_jpeg() {
  cmake_lib jpeg "$(fetch libjpeg-turbo)" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=ON \
    -DWITH_JAVA=OFF
}
build_ogg() {
  cmake_lib ogg "$(fetch libogg)" -DINSTALL_DOCS=OFF
}
build_vorbis() {
  cmake_lib vorbis "$(fetch libvorbis)"
}
build_mixer() {
  cmake_lib mixer "$(fetch libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_INSTALL=ON
}
build_gtest() {
  cmake_lib gtest "$(fetch googletest)" -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON
}

t0=$SECONDS
# SDL2's configure step is the longest: it runs beside the others until SDL_ttf and SDL_mixer
# need it.
step sdl2 build_sdl2 &
sdl2=$!
ok=1
for lib in zlib png freetype harfbuzz fribidi jpeg ogg vorbis gtest; do
  step "$lib" "build_$lib" || { ok=0; break; }
done
wait "$sdl2" || ok=0
((ok)) || exit 1
step ttf build_ttf
step mixer build_mixer
touch "$prefix/.complete"
echo "web libraries built in $((SECONDS - t0)) s"
