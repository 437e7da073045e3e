#!/usr/bin/env bash
# clang-tidy (checks in .clang-tidy, tests/.clang-tidy) over src/, tools/, server/, fuzz/ and tests/, using the compile commands of BUILD_DIR.
# Usage: lint.sh BUILD_DIR [JOBS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
jobs="${2:-8}"
[[ -f "$build/compile_commands.json" ]] || { echo "lint: no $build/compile_commands.json (configure first)"; exit 2; }
# The build uses GCC; clang-tidy need not know every GCC warning flag.
run-clang-tidy -p "$build" -quiet -j "$jobs" -extra-arg=-Wno-unknown-warning-option "$root/(src|tools|server|fuzz|tests)/" \
  > "$build/lint.log" 2>&1 || status=$?
grep -E "(warning|error):" "$build/lint.log" | sort -u || true
if [[ ${status:-0} -ne 0 ]]; then
  echo "lint: clang-tidy found problems (full output in $build/lint.log)"
  exit 1
fi
echo "lint: clean"
