#!/usr/bin/env bash
# Runs the fuzz targets (the readers', the stand-in configuration's, the Tcl arguments', the
# reconfiguration settings', the whole host flow's) of a fuzz build, each for a given time, one after the
# other.
#   scripts/fuzz.sh BUILD_DIR SECONDS
# Each target's corpus (BUILD_DIR/corpus/<target>) starts from the examples and tests/fuzz/seeds and
# keeps what the runs find. A target that fails (a crash, a disagreement, a leak, a timeout) writes its
# input to BUILD_DIR/findings/; every target runs all the same, and then the script ends with an error
# naming each failed target and its finding.
set -euo pipefail
build=${1:?build directory}
seconds=${2:?seconds per target}
# The build folder as given, from the folder the script was started in.
build=$(cd "$build" && pwd)
cd "$(dirname "$0")/.."
mkdir -p "$build/findings"

failures=()

# run TARGET KIND FILES [DICTIONARIES]: the corpus starts from tests/fuzz/seeds/KIND and each example's
# FILES (several are one input, their texts separated by NULs); the dictionaries (tests/fuzz/KIND.dict by
# default) are the format's words.
run() {
  local target=$1 kind=$2 files=$3 dictionaries=${4:-$2}
  local corpus="$build/corpus/$target" log="$build/$target.log" dictionary="$build/$target.dict"
  mkdir -p "$corpus"
  cp tests/fuzz/seeds/"$kind"/* "$corpus"/
  if [ -n "$files" ]; then
    for example in examples/*/; do
      local seed="$corpus/example_$(basename "$example")_${files// /_}" first=yes
      : >"$seed"
      for file in $files; do
        [ -n "$first" ] || printf '\0' >>"$seed"
        cat "$example$file" >>"$seed"
        first=
      done
    done
  fi
  : >"$dictionary"
  for name in $dictionaries; do cat "tests/fuzz/$name.dict" >>"$dictionary"; done
  echo "== $target: $seconds s"
  local status=0
  # The target's status is the pipeline's: tee and the filter (which may find no line) never fail.
  "$build/bin/$target" "$corpus" -dict="$dictionary" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" 2>&1 |
    tee "$log" | { grep -E "^(#[0-9]+.*(DONE|pulse)|==[0-9]+==|stat::|INFO: Seed|SUMMARY)" || true; } || status=$?
  if [ "$status" -ne 0 ]; then
    local finding
    finding=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
    failures+=("$target (exit $status): ${finding:-no input written}; log $log")
  fi
}

run fuzz_design_reader design design.json
run fuzz_settings_reader settings settings.vsf
run fuzz_tcl_args tcl_args ""
run fuzz_reconfig_settings reconfig ""
run fuzz_ini_reader ini ""
run fuzz_cfg_reader ini ""
run fuzz_options options device.options
run fuzz_host_flow flow "device.options design.json settings.vsf" "design options settings flow"

if [ "${#failures[@]}" -ne 0 ]; then
  for failure in "${failures[@]}"; do echo "fuzz.sh: finding of $failure" >&2; done
  exit 1
fi
