#!/usr/bin/env bash
# The phone version whose private storage folder cannot be made (it would stand under a plain file), chosen on
# the command line or by the variable: the program says why on standard error and ends at once with a failure,
# never a window left open without a gallery.
# Usage: unusable-data-dir.sh BUILD_DIR
set -euo pipefail

program=$1/quillmoor
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/a-file"
blocked=$scratch/a-file/quillmoor

check() {
  local how=$1 status=0
  shift
  QT_QPA_PLATFORM=offscreen timeout 20 "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" -ne 124 ] || { echo "FAIL ($how): the program kept running" >&2; exit 1; }
  [ "$status" -ne 0 ] || { echo "FAIL ($how): the program ended well" >&2; exit 1; }
  grep -qF "cannot make the private storage folder $blocked" "$scratch/err" ||
    { echo "FAIL ($how): no reason given:" >&2; cat "$scratch/err" >&2; exit 1; }
  echo "ok ($how): status $status, $(grep -F quillmoor: "$scratch/err" | tr "\n" " ")"
}

check "--data-dir" "$program" --browser=mobileApp --data-dir "$blocked"
check "QUILLMOOR_DATA_DIR" env QUILLMOOR_DATA_DIR="$blocked" "$program" --browser=mobileApp
