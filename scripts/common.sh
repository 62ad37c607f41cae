# Shared set-up for the project's scripts: install what is missing, configure, build.
# Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Clones and work trees side by side share compiled objects through ccache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$ROOT")}"
# Debug information then names paths from the build folder, so the folder need
# not be part of the key.
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

# Debian packages the project builds, tests and runs with.
PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  poppler-utils
  libpng-dev
  desktop-file-utils
  appstream
  shared-mime-info
  qt6-image-formats-plugins
  fonts-liberation
  xdotool
  qt6-svg-dev
  librsvg2-bin
)

# What scripts/package needs beyond the build: the Debian package tools and lintian.
PACKAGE_TOOLS=(
  dpkg-dev file fakeroot
  lintian
)

# What resources/desktop/make_icons.sh renders the icons with.
ICON_TOOLS=(
  librsvg2-bin
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# configure_and_build BUILD_DIR [extra cmake args...]
# Builds every target, or only those named in BUILD_TARGETS (space-separated).
configure_and_build() {
  local dir="$1"; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
  if [ -n "${BUILD_TARGETS:-}" ]; then
    # shellcheck disable=SC2086  # one word per target
    cmake --build "$dir" -j "$JOBS" --target $BUILD_TARGETS
  else
    cmake --build "$dir" -j "$JOBS"
  fi
}
