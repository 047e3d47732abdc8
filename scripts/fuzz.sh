#!/usr/bin/env bash
# Runs the fuzz targets (the readers', the stand-in configuration's, the Tcl arguments', the
# reconfiguration settings') of a fuzz build, each for a given time, one after the other.
#   scripts/fuzz.sh BUILD_DIR SECONDS
# Each target's corpus (build/fuzz/corpus/<target>) starts from the examples and tests/fuzz/seeds and
# keeps what the runs find; a crashing input is written to build/fuzz/findings/ and ends the script
# with an error.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?build directory}
seconds=${2:?seconds per target}
mkdir -p "$build/findings"

run() {
  local target=$1 kind=$2 pattern=$3
  local corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  cp tests/fuzz/seeds/"$kind"/* "$corpus"/
  if [ -n "$pattern" ]; then
    for example in examples/*/; do cp "$example$pattern" "$corpus/example_$(basename "$example")_$pattern"; done
  fi
  echo "== $target: $seconds s"
  "$build/bin/$target" "$corpus" -dict="tests/fuzz/$kind.dict" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/findings/$target-" 2>&1 |
    tee "$build/$target.log" | grep -E "^(#[0-9]+.*(DONE|pulse)|==[0-9]+==|stat::|INFO: Seed|SUMMARY)" || true
  return "${PIPESTATUS[0]}"
}

run fuzz_design_reader design design.json
run fuzz_settings_reader settings settings.vsf
run fuzz_tcl_args tcl_args ""
run fuzz_reconfig_settings reconfig ""
run fuzz_ini_reader ini ""
run fuzz_cfg_reader ini ""
run fuzz_options options device.options
