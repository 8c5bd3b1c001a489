# What the fuzz scripts share; sourced by scripts/fuzz-*, never run alone.
# A script sets `name` (its target: build/fuzz-<name>/fuzz_<name>) before
# sourcing this file, then calls fuzz_build and fuzz_run; its arguments are
# [seconds [processes]], 60 seconds and 1 process by default.
set -euo pipefail

seconds=${1:-60}
processes=${2:-1}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/build/fuzz-$name"
clang=$(command -v clang++-14 || command -v clang++ || true)
[[ -n "$clang" ]] || { echo "missing clang++ (apt-get install clang-14 libclang-rt-14-dev)" >&2; exit 1; }
mkdir -p "$out"
# The temporary work corpus, which the script fills with its seeds.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"

# fuzz_build <compiler arguments...>: builds the target with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer.
fuzz_build() {
  "$clang" -std=c++20 -O1 -g -fno-omit-frame-pointer -fPIC \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" "$@" -o "$out/fuzz_$name"
}

# The compiler arguments of a target built on Qt Core.
qt_core_arguments() {
  pkg-config --cflags --libs Qt6Core 2>/dev/null \
    || echo -I/usr/include/x86_64-linux-gnu/qt6 -I/usr/include/x86_64-linux-gnu/qt6/QtCore -lQt6Core
}

# fuzz_run <longest input> [libFuzzer options...]: runs the target for the
# time given, over the work corpus and with $work/$name.dict; a crashing input
# is kept in $out and fails the script.
fuzz_run() {
  local parallel=()
  [[ "$processes" -gt 1 ]] && parallel=(-fork="$processes")
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/fuzz_$name" "${parallel[@]}" -max_total_time="$seconds" -max_len="$1" -timeout=10 \
    -dict="$work/$name.dict" -artifact_prefix="$out/" -print_final_stats=1 "${@:2}" \
    "$work/corpus"
}
