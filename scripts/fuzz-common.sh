# What the fuzz scripts share (sourced, not run): the source tree, the fuzz
# build and its targets.

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fuzz_dir=$top/build-fuzz

# Configures and builds every libFuzzer target (clang, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/.
fuzz_build() {
  CC=clang CXX=clang++ cmake -S "$top" -B "$fuzz_dir" -G Ninja -DFLOX_FUZZ=ON -DFLOX_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$fuzz_dir" --target fuzz_all -j "$(nproc)"
}

# The targets' sources (*_fuzz.cpp) outside the build directories, sorted.
mapfile -t fuzz_sources < <(find "$top" -path "$top/build*" -prune -o -name '*_fuzz.cpp' -print | sort)

# The built target of a source.
fuzz_binary() { find "$fuzz_dir" -type f -name "$(basename "$1" .cpp)" -perm -u+x | head -n 1; }

# The seed directory of a source, fuzz_seeds/<target> beside it (it may be missing).
fuzz_seeds() {
  local name
  name=$(basename "$1" .cpp)
  printf '%s\n' "$(dirname "$1")/fuzz_seeds/${name%_fuzz}"
}
