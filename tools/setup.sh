# Shared set-up of play.sh and test.sh: Debian packages, configure, build.
# Sourced, not run.

SWATTER_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libcurl4-openssl-dev libtweeny-dev
  libgtest-dev libbenchmark-dev
  clang clang-14 libclang-rt-14-dev lld libasound2-dev
  python3
)

# Needed only by bench/window_bench.py (a private X server, real mouse
# clicks, Mesa's GL drivers); not installed here.
SWATTER_BENCH_PACKAGES=(xvfb xdotool libgl1-mesa-dri util-linux)

# Installs the packages named (SWATTER_PACKAGES when none are) that are
# missing, or prints the apt-get line for root and stops.
ensure_packages() {
  local wanted=("$@") missing=()
  [ ${#wanted[@]} -eq 0 ] && wanted=("${SWATTER_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local cmd="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Swatter needs these Debian packages: ${missing[*]}" >&2
    echo "Install them as root with:" >&2
    echo "  sudo sh -c '$cmd'" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive sh -c "$cmd" >&2
}

build_targets() {
  if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build build -j"$(nproc)" "$@"
}
