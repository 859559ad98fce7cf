#!/usr/bin/env bash
# The phone version whose private storage folder cannot be made (a plain file stands in its place or above it),
# chosen on the command line or by the variable: the program says why on standard error and runs on without
# its device gallery, never ending at once with no window.
# Usage: unusable-data-dir.sh BUILD_DIR
set -euo pipefail

program=$1/quillmoor
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/a-file"

# HOW names the case; the folder that cannot be made comes next, then the command.
check() {
  local how=$1 blocked=$2 status=0
  shift 2
  QT_QPA_PLATFORM=offscreen timeout 8 "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -eq 124 ] || { echo "FAIL ($how): the program ended (status $status):" >&2; cat "$scratch/err" >&2; exit 1; }
  grep -qF "cannot make the private storage folder $blocked" "$scratch/err" ||
    { echo "FAIL ($how): no reason given:" >&2; cat "$scratch/err" >&2; exit 1; }
  grep -qF "runs without its gallery" "$scratch/err" ||
    { echo "FAIL ($how): not said that it runs without its gallery:" >&2; cat "$scratch/err" >&2; exit 1; }
  echo "ok ($how): still running, $(grep -F quillmoor: "$scratch/err" | tr "\n" " ")"
}

under_file=$scratch/a-file/quillmoor
check "--data-dir under a file" "$under_file" "$program" --browser=mobileApp --data-dir "$under_file"
check "--data-dir a file" "$scratch/a-file" "$program" --browser=mobileApp --data-dir "$scratch/a-file"
check "QUILLMOOR_DATA_DIR under a file" "$under_file" env QUILLMOOR_DATA_DIR="$under_file" "$program" --browser=mobileApp
