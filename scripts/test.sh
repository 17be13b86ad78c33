#!/usr/bin/env bash
# Builds the sanitizer build and runs every test (unit and end-to-end).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
python3 scripts/check_includes.py
# The C++ sources keep the layout of .clang-format.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
# clang-tidy's checks (.clang-tidy): on a branch the sources it touches, on main every source.
python3 scripts/clang_tidy.py
cmake -S . -B build-asan -G Ninja -DLIRABELLE_SANITIZE=ON -DLIRABELLE_BENCH=OFF -DLIRABELLE_WERROR=ON \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 300
# Soak: random play over seeds that reach every screen, against loopback services.
bash scripts/soak.sh 8000

# Fuzz targets: a few seconds each, under the sanitizers, with inputs up to 1 MiB
# (documents and settings files are that large) and the seeds in fuzz/seeds/.
cmake -S . -B build-fuzz -G Ninja -DLIRABELLE_FUZZ=ON -DLIRABELLE_SANITIZE=ON -DLIRABELLE_BENCH=OFF -DLIRABELLE_WERROR=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang >/dev/null
fuzz_targets=()
for src in fuzz/*.cpp; do fuzz_targets+=("fuzz_$(basename "$src" .cpp)"); done
cmake --build build-fuzz -j "$(nproc)" --target "${fuzz_targets[@]}"
for target in "${fuzz_targets[@]}"; do
  f="build-fuzz/$target"
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  seeds="fuzz/seeds/${target#fuzz_}"
  [ -d "$seeds" ] || seeds=
  "$f" -max_total_time=5 -max_len=1048576 -rss_limit_mb=2048 -artifact_prefix=build-fuzz/ "$corpus" $seeds \
    2>"$f.log" || { tail -50 "$f.log"; exit 1; }
done
echo "fuzz targets: no findings"
