#!/usr/bin/env bash
# The creator as its users meet it: started with scripts/run in a window of a virtual screen, driven by real
# input events, a screenshot at each step (kept in the build's e2e-screenshots folder): the start screen, the
# randomiser twice and back, a new avatar in the builder, a page down, one item worn, and start over.
# Usage: creator.sh [flagShip|mobileSite|mobileApp]
source "$(dirname "$0")/e2e-lib.sh"
e2e_private_network "$0" "$@"

environment=${1:-flagShip}
# Places on the stage: the start screen's new-avatar and randomiser buttons (and a point of the yellow face of
# the first), the builder's next-page arrow (its centre and a point of its yellow face), the second tile of the
# skin-tone page, the randomiser's shuffle and close buttons and a point of its yellow button, and the regions
# where the builder's and the randomiser's avatars stand; start over: the top bar's button on "flagShip", the
# chapter menu's first entry elsewhere (the menu opens first).
case "$environment" in
  flagShip)
    stage=990x600 new_x=495 new_y=475 new_face_y=466 random_x=495 random_y=522
    next_x=936 next_y=348 face_y=330 tile_x=561 tile_y=509 builder_avatar=200x330+395+170
    shuffle_x=811 shuffle_y=324 close_x=935 close_y=82 ready_x=730 ready_y=330 random_avatar=260x420+365+100
    start_over=("905 32")
    ;;
  mobileSite | mobileApp)
    stage=480x800 new_x=240 new_y=617 new_face_y=607 random_x=240 random_y=669
    next_x=437 next_y=160 face_y=144 tile_x=300 tile_y=676 builder_avatar=160x300+160+270
    shuffle_x=240 shuffle_y=673 close_x=240 close_y=28 ready_x=60 ready_y=771 random_avatar=260x360+110+230
    start_over=("120 30" "240 88")
    ;;
  *) e2e_fail "unknown environment $environment" ;;
esac

# The program's resident memory (VmRSS) at a point of the run, printed for the record; past LIMIT MB (twice the
# goal there: machines differ, BM_PictureMemory is the measure) the run fails.
check_resident_memory() {
  local where=$1 limit=$2 kb
  kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$program/status")
  echo "e2e: resident memory $where: $((kb / 1024)) MB"
  ((kb / 1024 <= limit)) || e2e_fail "the program holds $((kb / 1024)) MB $where, more than $limit MB"
}

# Milliseconds from the program's launch (its process start) until the new-avatar button's face shows in place,
# printed for the record: machines differ, BM_StartToStartScreen is the measure.
print_time_to_start_screen() {
  local started_ticks now
  started_ticks=$(awk '{ print $22 }' "/proc/$program/stat")
  for _ in $(seq 400); do
    e2e_shot 00-usable
    now=$(awk '{ print $1 }' /proc/uptime)
    if e2e_is_yellow 00-usable "$new_x" "$new_face_y"; then
      awk -v now="$now" -v ticks="$started_ticks" -v hz="$(getconf CLK_TCK)" \
        'BEGIN { printf "e2e: start screen usable %d ms after launch\n", (now - ticks / hz) * 1000 }'
      return 0
    fi
  done
}

e2e_start_screen
e2e_start_program "--browser=$environment"
program=$(pgrep -P "${E2E_PIDS[-1]}" -x quillmoor | head -n1)
[ -n "$program" ] || e2e_fail "no quillmoor process under scripts/run"
e2e_wait_drawn 01-loading 20
print_time_to_start_screen

size=$(xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/.*Geometry: //p')
[ "$size" = "$stage" ] || e2e_fail "window is $size, not the $environment stage $stage"

# Once loaded, the start screen slides in with its buttons (and on "flagShip" its four samples).
e2e_wait_yellow 02-start "$new_x" "$new_face_y" 60
sleep 4
e2e_shot 02-start
check_resident_memory "at the start screen" 240
# The web engine, and the graphics driver it draws through, are loaded with the first web view, not before.
! grep -q WebEngineCore "/proc/$program/maps" || e2e_fail "the web engine is loaded before any web view opened"
! grep -qE '_dri\.so|libLLVM' "/proc/$program/maps" || e2e_fail "the graphics driver is loaded before any web view opened"

# The randomiser: a random avatar once the busy overlay has gone, another on each shuffle.
e2e_click "$random_x" "$random_y"
e2e_wait_yellow 03-random "$ready_x" "$ready_y" 20
sleep 0.5
e2e_shot 03-random
e2e_click "$shuffle_x" "$shuffle_y"
sleep 0.5
e2e_wait_yellow 04-shuffled "$ready_x" "$ready_y" 20
sleep 0.5
e2e_shot 04-shuffled
e2e_region_differs 03-random 04-shuffled "$random_avatar" || e2e_fail "the shuffle did not change the avatar"
e2e_click "$shuffle_x" "$shuffle_y"
sleep 0.5
e2e_wait_yellow 05-shuffled-again "$ready_x" "$ready_y" 20
sleep 0.5
e2e_shot 05-shuffled-again
e2e_region_differs 04-shuffled 05-shuffled-again "$random_avatar" || e2e_fail "the second shuffle did not change the avatar"
check_resident_memory "after the shuffles" 360

# Closing the randomiser starts over: back on the start screen.
e2e_click "$close_x" "$close_y"
sleep 2
e2e_wait_yellow 06-back-at-start "$new_x" "$new_face_y" 10
e2e_shot 06-back-at-start

# A new avatar: the builder shows with its arrows.
e2e_click "$new_x" "$new_y"
e2e_wait_yellow 07-builder "$next_x" "$face_y" 10
sleep 1.5
e2e_shot 07-builder

e2e_key s
sleep 1.5
e2e_shot 08-skin-page
e2e_top_differs 07-builder 08-skin-page 100 || e2e_fail "the S key did not move the page"

# One item worn: the second skin tone changes the avatar.
e2e_click "$tile_x" "$tile_y"
sleep 1.5
e2e_shot 09-dressed
e2e_region_differs 08-skin-page 09-dressed "$builder_avatar" || e2e_fail "choosing a tile did not change the avatar"

e2e_click "$next_x" "$next_y"
sleep 1.5
e2e_shot 10-next-page
e2e_top_differs 09-dressed 10-next-page 100 || e2e_fail "the next-page arrow did not move the page"
# Start over, from the builder back to the start screen.
for place in "${start_over[@]}"; do
  read -r x y <<<"$place"
  e2e_click "$x" "$y"
  sleep 1
done
sleep 1.5
e2e_wait_yellow 11-start-over "$new_x" "$new_face_y" 10
e2e_shot 11-start-over
echo "e2e: creator ok on $environment, screenshots in $E2E_SHOTS"
