#!/usr/bin/env bash
# The creator as its users meet it: started with scripts/run in a window of a virtual screen, driven by real
# input events, a screenshot at each step (kept in the build's e2e-screenshots folder).
# Usage: creator.sh [flagShip|mobileSite|mobileApp]
source "$(dirname "$0")/e2e-lib.sh"

environment=${1:-flagShip}
# The next-page arrow: its centre and a point of its yellow face above the arrow head.
case "$environment" in
  flagShip) stage=990x600 next_x=936 next_y=348 face_y=330 ;;
  mobileSite | mobileApp) stage=480x800 next_x=437 next_y=160 face_y=144 ;;
  *) e2e_fail "unknown environment $environment" ;;
esac

e2e_start_screen
e2e_start_program "--browser=$environment"
e2e_wait_drawn 01-loading 20

size=$(xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/.*Geometry: //p')
[ "$size" = "$stage" ] || e2e_fail "window is $size, not the $environment stage $stage"

# Once loaded, the loading caption goes and the builder shows with its arrows.
e2e_wait_yellow 02-builder "$next_x" "$face_y" 60
sleep 1.5
e2e_shot 02-builder

e2e_click "$next_x" "$next_y"
sleep 1.5
e2e_shot 03-next-page
e2e_top_differs 02-builder 03-next-page 100 || e2e_fail "the next-page arrow did not move the page"

e2e_key s
sleep 1.5
e2e_shot 04-key-down
e2e_top_differs 03-next-page 04-key-down 100 || e2e_fail "the S key did not move the page"
echo "e2e: creator ok on $environment, screenshots in $E2E_SHOTS"
