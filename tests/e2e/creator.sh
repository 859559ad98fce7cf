#!/usr/bin/env bash
# The creator as its users meet it: started with scripts/run in a window of a virtual screen, driven by real
# input events, a screenshot at each step (kept in the build's e2e-screenshots folder).
# Usage: creator.sh [flagShip|mobileSite|mobileApp]
source "$(dirname "$0")/e2e-lib.sh"

environment=${1:-flagShip}
case "$environment" in
  flagShip) stage=990x600 ;;
  mobileSite | mobileApp) stage=480x800 ;;
  *) e2e_fail "unknown environment $environment" ;;
esac

e2e_start_screen
e2e_start_program "--browser=$environment"
e2e_wait_drawn 01-loading 20

size=$(xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/.*Geometry: //p')
[ "$size" = "$stage" ] || e2e_fail "window is $size, not the $environment stage $stage"
echo "e2e: creator ok on $environment, screenshots in $E2E_SHOTS"
