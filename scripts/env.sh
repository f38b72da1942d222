# Sourced by the scripts: the environment Orvane's build, tools and tests run in.
# shellcheck shell=bash
ORVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ORVANE_ROOT
# A clone in another folder reuses the compiler cache: paths are made relative to the checkout.
export CCACHE_BASEDIR="$ORVANE_ROOT"
export CCACHE_NOHASHDIR=1
export FONTCONFIG_FILE="$ORVANE_ROOT/resources/fonts.conf"
# Without a display, Qt draws off screen and message boxes go to standard error.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
fi
if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/orvane-runtime.XXXXXX")
  export XDG_RUNTIME_DIR
fi

# orvane_build DIR [cmake options…]: configure once, then build incrementally. A build folder
# whose cache lacks one of the -DNAME=VALUE options given (an option added since it was made)
# is configured again with them.
orvane_build() {
  local dir=$1; shift
  local configure=0 option
  if [ ! -f "$dir/build.ninja" ]; then
    configure=1
  else
    for option in "$@"; do
      case $option in
        -D*=*)
          local name=${option#-D} value=${option#*=}
          name=${name%%=*}
          grep -qxE "${name}(:[A-Z]+)?=${value}" "$dir/CMakeCache.txt" || configure=1
          ;;
      esac
    done
  fi
  if [ "$configure" -eq 1 ]; then
    cmake -S "$ORVANE_ROOT" -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir"
}
