# What the scripts in this folder share; each sources it:
#   . "$(dirname "$0")/lib.sh"
# It only defines: nothing here runs or changes the folder.

# GMP and GoogleTest built for MinGW (scripts/setup-mingw-gmp), moved with
# PLINTHAR_MINGW_PREFIX. cmake/mingw-w64-common.cmake, which a person may run
# without these scripts, keeps the same default.
plinthar_mingw_prefix=${PLINTHAR_MINGW_PREFIX:-/opt/plinthar-mingw}

# Runs a command as root: as it is when this is root, else through sudo.
as_root() {
  if ((EUID == 0)); then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "$(basename "$0"): neither root nor sudo to run: $*" >&2
    exit 1
  fi
}

# The same, in place of this script.
exec_as_root() {
  if ((EUID == 0)); then
    exec "$@"
  elif command -v sudo >/dev/null; then
    exec sudo "$@"
  fi
  echo "$(basename "$0"): needs root, and there is no sudo to run: $*" >&2
  exit 1
}

# Installs what PURPOSE needs (scripts/setup PURPOSE), then builds the
# optimised Linux program, build/release/ui/qt/plinthar. Run from the
# checkout's top folder.
#   build_release_program PURPOSE
build_release_program() {
  ./scripts/setup "$1"
  ./scripts/configure release
  cmake --build --preset release --target plinthar
}
