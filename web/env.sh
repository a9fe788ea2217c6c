# Sourced by the web scripts: the toolchain's environment on Debian 12, and where things live.
# Debian's emscripten runs its JavaScript parts with the machine's node, which may not be
# Debian's own: Debian's JavaScript modules are found through NODE_PATH. Emscripten's outputs
# must not use node's fetch (they would try to fetch their .wasm by path and fail), so every
# node started from here runs without it. python3 on PATH may be a shim: Debian's own is used.
web_root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo_root="$(dirname "$web_root")"
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
# The libraries, built once; the folder's name changes with the recipe, so a changed recipe
# builds afresh beside the old one.
web_cache_root="${SOWAR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sowar-web}"
web_libs="${SOWAR_WEB_LIBS:-$web_cache_root/libs-$(sha1sum "$web_root/libs.sh" | cut -c1-10)}"
web_build="${SOWAR_WEB_BUILD:-$repo_root/build-web}"
web_jobs=$(($(nproc) > 8 ? 8 : $(nproc)))

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages named when any is missing.
web_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}
