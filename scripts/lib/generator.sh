# Sourced by the scripts that configure a preset: Ninja where it is installed,
# else CMake's default (Makefiles). A build tree keeps the generator it was
# made with.
#   generator_for BUILD_DIR   exports CMAKE_GENERATOR for a new tree there
generator_for() {
  if [ -f "$1/CMakeCache.txt" ]; then
    unset CMAKE_GENERATOR
  elif command -v ninja >/dev/null; then
    export CMAKE_GENERATOR=Ninja
  fi
}
