#!/usr/bin/env bash
# The longer sweep of the sequence tests, after ./test.sh has built build-test/:
# each program runs many random cases, split into 8 shards run side by side,
# shard i from the fixed seed 20261214 + i. The shards are 8 on every machine,
# so every machine runs the same cases and the coverage check sees the same.
# Every shard prints its seed and case count (RapidCheck's "Using
# configuration"); a red shard repeats with
#   RIR_FOLGE_FAELLE=<cases> RIR_FOLGE_SAAT=<seed> build-test/tests/<program>
# and its log shows the shortest failing sequence. Exits non-zero when a shard fails.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
kerne=8
logs=$(mktemp -d)
rot=0

# program, cases in total
sweep() {
  local prog=$1 faelle=$2 name pids=() i
  name=$(basename "$prog")
  local je=$(( (faelle + kerne - 1) / kerne )) anfang
  anfang=$(date +%s)
  for ((i = 0; i < kerne; ++i)); do
    RIR_FOLGE_FAELLE=$je RIR_FOLGE_SAAT=$((20261214 + i)) "build-test/tests/$prog" --gtest_filter="${FILTER:-*}" >"$logs/$name.$i" 2>&1 &
    pids+=($!)
  done
  for ((i = 0; i < kerne; ++i)); do
    if wait "${pids[$i]}"; then
      echo "$name: $je Fälle, Saat $((20261214 + i)): bestanden"
    else
      echo "$name: $je Fälle, Saat $((20261214 + i)): FEHLER"
      grep -v "plugin does not support" "$logs/$name.$i" | tail -60
      rot=1
    fi
  done
  echo "$name: $(( $(date +%s) - anfang )) s"
}

# A check of the contract test after its sweep: variable, folder, filter,
# log, strict (0: only prints), then the lines for passed and failed.
pruefen() {
  if env "$1=$2" build-test/tests/shell/vertrag_tests --gtest_filter="$3" >"$4" 2>&1; then
    echo "$6"
  else
    echo "$7"
    [ "$5" = 0 ] || rot=1
  fi
}

start=$(date +%s)
sweep tree/tree_folge_tests "${RIR_SWEEP_BAUM:-2000}"
# The tables kept per input and address against their model (each case a whole
# installation, about half a second): about half a minute.
sweep tree/tree_tabellen_tests "${RIR_SWEEP_TABELLEN:-400}"
sweep inputs4/inputs4_folge_tests "${RIR_SWEEP_VIERER:-150}"
sweep clocks/clocks_folge_tests "${RIR_SWEEP_UHR:-150}"
# Transfers over two controllers, broken and restarted: about 1.5 minutes.
sweep transfer/transfer_folge_tests "${RIR_SWEEP_TRANSFER:-64}"
# The contract test of every window: the count is per window (each window is
# a test of its own), 2 per window in each of 8 shards; each case also opens
# its window again and sets every box of a page, so fewer cases fill the time.
# Every shard writes what its cases reached; then the coverage check prints,
# per window, every control no case operated and every question no case
# answered with one of its buttons, each with the reason it cannot be
# reached where kUnerreichbar names one. An entry without a reason fails the
# sweep; RIR_ABDECKUNG_STRENG=0 only prints it.
# With a build made with RIR_ZWEIGE=ON (./test.sh makes one), the shards also
# count which branches of the windows' handlers and of the store paths they
# call their cases took, added up in one folder (GCOV_PREFIX); then the
# branch check prints, per source file, every branch no case took, each with
# the reason no user can reach it where kZweigGruende names one. Until each
# is reached or named, an entry without a reason only prints;
# RIR_ZWEIGE_STRENG=1 fails the sweep on one. RIR_ZWEIGE_LISTE=<file> keeps
# the whole list.
mkdir -p "$logs/abdeckung" "$logs/zweige"
export RIR_VERTRAG_ABDECKUNG="$logs/abdeckung" FILTER='Fenster/*' GCOV_PREFIX="$logs/zweige"
sweep shell/vertrag_tests "${RIR_SWEEP_VERTRAG:-16}"
unset RIR_VERTRAG_ABDECKUNG FILTER GCOV_PREFIX
# The suite's cases (./test.sh keeps what they reached) count as well.
for f in build-test/vertrag-abdeckung/*.txt; do
  if [ -e "$f" ]; then cp "$f" "$logs/abdeckung/suite-$(basename "$f")"; fi
done
pruefen RIR_VERTRAG_ABDECKUNG_PRUEFEN "$logs/abdeckung" 'Abdeckung.*' "$logs/abdeckung.txt" "${RIR_ABDECKUNG_STRENG:-1}" \
  "Abdeckung: jede Lücke mit ihrem Grund" "Abdeckung: Lücken ohne Grund"
grep -v "plugin does not support\|^Note:" "$logs/abdeckung.txt" | sed -n '/^Was kein Fall/,/^\.\.\//p'
pruefen RIR_VERTRAG_ZWEIGE_PRUEFEN "$logs/zweige" 'Zweige.*' "$logs/zweige.txt" "${RIR_ZWEIGE_STRENG:-0}" \
  "Zweige: jeder genommen oder mit seinem Grund" "Zweige: nie genommen und ohne Grund"
grep -v "plugin does not support\|^Note:\|^\[" "$logs/zweige.txt"
echo "Folgetests: $(( $(date +%s) - start )) s in $kerne Teilen auf $(nproc) Kernen"
rm -rf "$logs"
exit "$rot"
