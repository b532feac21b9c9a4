#!/usr/bin/env bash
# Installs what is missing, checks the include layers, builds with AddressSanitizer
# and UBSan into build-test/ (the windows and their store paths also with gcc's
# coverage, which scripts/folgen.sh reads) and runs every test. Exits non-zero
# on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/check-layers.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRIR_SANITIZE=ON -DRIR_BENCH=OFF -DRIR_ZWEIGE=ON
cmake --build build-test
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# What the contract test's cases reach is kept for the coverage check of
# scripts/folgen.sh, which counts the suite's cases with its own.
rm -rf build-test/vertrag-abdeckung
mkdir -p build-test/vertrag-abdeckung
export RIR_VERTRAG_ABDECKUNG="$PWD/build-test/vertrag-abdeckung"
ctest --test-dir build-test --output-on-failure -j"$(nproc)" --timeout 600
