# The floor programs the start-up scripts measure against, built into the folder $1: `floor`, a
# static C program that writes 1 KB, and `floor_cxx`, a C++ program linked as the default build
# is (see CMakeLists.txt). Sourced, not run.
build_floors() {
  local here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  cc -static -O2 -o "$1/floor" "$here/floor.c"
  c++ -std=c++20 -O2 -Wl,-z,relro,-z,now -static-libstdc++ -static-libgcc -Wl,--gc-sections -s \
    -o "$1/floor_cxx" "$here/floor_cxx.cpp"
}
