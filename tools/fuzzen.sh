#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a given time, niced,
# keeping what it finds and the corpus it grows:
#
#   tools/fuzzen.sh [SECONDS [TARGET...]]     (default: 600 s, every target)
#
# Every target runs in libFuzzer's fork mode, so that a crash, a time-out or
# running out of memory is written down and the run goes on. For target NAME,
# in OUT (default build/fuzzlaeufe):
#   OUT/NAME/funde/    inputs that crashed, leaked, hung or took too much memory
#                      (reproduce one with: build/fuzz/fuzz/NAME FILE), and
#                      slow-unit-*: inputs that only took long (no finding)
#   OUT/NAME/korpus/   the inputs that reached new code (the seeds stay in
#                      fuzz/corpus/NAME/, which the run only reads)
#   OUT/NAME/log.txt   libFuzzer's output; its last '#' line has the executions,
#                      coverage (cov) and features (ft)
# Environment: FUZZ_AUSGABE=OUT, FUZZ_BAU (default build/fuzz),
# FUZZ_PARALLEL (targets at once, default 1), CC/CXX (default clang/clang++).
set -euo pipefail
cd "$(dirname "$0")/.."
quelle=$PWD
sekunden=${1:-600}
shift || true
bau=${FUZZ_BAU:-build/fuzz}
ausgabe=${FUZZ_AUSGABE:-build/fuzzlaeufe}
parallel=${FUZZ_PARALLEL:-1}

starter=()
if command -v ccache >/dev/null; then starter=(-DSTARTER=ccache); fi
cmake -DQUELLE="$quelle" -DBAU="$bau" -DCC="${CC:-clang}" -DCXX="${CXX:-clang++}" "${starter[@]}" \
  -P cmake/FuzzBauen.cmake

# Every target with its options, as fuzz/Ziele.cmake lists them.
declare -A optionen
ziele=()
while read -r name rest; do
  optionen[$name]=$rest
  ziele+=("$name")
done <"$bau/fuzz/ziele.txt"
if [ $# -gt 0 ]; then
  for name in "$@"; do
    [ -n "${optionen[$name]+x}" ] || { echo "unknown fuzz target: $name (known: ${ziele[*]})" >&2; exit 2; }
  done
  ziele=("$@")
fi

laufen() {
  local name=$1 ort=$ausgabe/$1
  mkdir -p "$ort/korpus" "$ort/funde"
  local saat=()
  [ -d "fuzz/corpus/$name" ] && saat=("fuzz/corpus/$name")
  echo "$name: $sekunden s, output in $ort"
  # shellcheck disable=SC2086  # the options are separate words
  nice -n 19 "$bau/fuzz/$name" ${optionen[$name]} -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
    -ignore_ooms=1 -max_total_time="$sekunden" -artifact_prefix="$ort/funde/" \
    "$ort/korpus" "${saat[@]}" >"$ort/log.txt" 2>&1 || true
}

for name in "${ziele[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  laufen "$name" &
done
wait

echo
for name in "${ziele[@]}"; do
  ort=$ausgabe/$name
  funde=$(find "$ort/funde" -type f ! -name 'slow-unit-*' | wc -l)
  echo "$name: $(grep '^#' "$ort/log.txt" | tail -n 1)"
  echo "  findings: $funde in $ort/funde, corpus: $(find "$ort/korpus" -type f | wc -l) inputs in $ort/korpus"
done
