#!/usr/bin/env bash
# Checks (or, with --fix, applies) the tree's clang-format style on every tracked C++ file.
# Debian's clang-format is the reference: another major version may format differently.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(--dry-run --Werror)
[[ "${1:-}" == "--fix" ]] && mode=(-i)
command -v clang-format > /dev/null || { echo "clang-format is missing: run 'make setup'" >&2; exit 1; }
git ls-files -z -- '*.h' '*.cpp' | xargs -0 -r -n 64 -P "$(nproc)" clang-format "${mode[@]}"
