#!/usr/bin/env bash
# A new avatar after a random one was edited, as users met it on the web versions, started with scripts/run in a
# window of a virtual screen and driven by real input events against a local site of its own: signed in with the
# demo account, a look at a new avatar as the builder first shows it, then the randomiser shuffled until it dresses
# the locked body type (told by how far apart the avatar's feet stand), EDIT IT, START OVER and NEW AVATAR. The
# builder must show the new avatar exactly as a new avatar first looks, a skin tone chosen must change the avatar
# on the screen, and the save must store that avatar: the body type shown and the tone chosen. A screenshot at each
# step is kept in the build's e2e-screenshots folder.
# Usage: new-after-edit.sh [flagShip|mobileSite]
source "$(dirname "$0")/e2e-lib.sh"

environment=${1:-flagShip}
e2e_private_network "$0" "$@"
avatar_name=Fern

# Places on the stage. Start screen: the new-avatar button (and a point of its yellow face), the randomiser's and
# the gallery's buttons. Login dialog: user name, password, sign in; the empty gallery's close. Randomiser: shuffle,
# a point of its yellow button, edit; the row through the avatar's feet, the stretch of it to look along, and the
# widest span of the locked body type's feet there (the others stand wider). Builder: the next-page arrow's face,
# the second tile of the skin page (tone 1), the region of the avatar with its name, start over (the top bar's button on
# "flagShip", the chapter menu's first entry elsewhere, the menu opening first) and the top bar's save. Save and
# share menu: save. Save dialog: name, save.
case "$environment" in
  flagShip)
    new_x=495 new_y=475 new_face_y=466 random_x=495 random_y=522 gallery_x=495 gallery_y=570
    user_x=545 user_y=290 password_x=545 password_y=323 sign_in_x=594 sign_in_y=381 close_x=935 close_y=82
    shuffle_x=811 shuffle_y=324 ready_x=730 ready_y=330 edit_x=158 edit_y=296
    feet_y=512 feet_from=380 feet_to=610 locked_span=77
    next_x=936 face_y=330 tile_x=561 tile_y=509 builder_avatar=200x330+395+170
    start_over=("905 32") save_x=238 save_y=32
    menu_save_x=720 menu_save_y=191 name_x=523 name_y=341 store_x=538 store_y=398
    ;;
  mobileSite)
    new_x=240 new_y=617 new_face_y=607 random_x=240 random_y=669 gallery_x=240 gallery_y=721
    user_x=290 user_y=361 password_x=290 password_y=429 sign_in_x=358 sign_in_y=517 close_x=240 close_y=28
    shuffle_x=240 shuffle_y=666 ready_x=60 ready_y=771 edit_x=240 edit_y=718
    feet_y=582 feet_from=130 feet_to=350 locked_span=68
    next_x=437 face_y=144 tile_x=300 tile_y=676 builder_avatar=160x300+160+270
    start_over=("120 30" "240 88") save_x=360 save_y=30
    menu_save_x=240 menu_save_y=625 name_x=266 name_y=413 store_x=291 store_y=491
    ;;
  *) e2e_fail "unknown environment $environment (the saved gallery is the site's on the web versions)" ;;
esac
# The body type a new avatar has (the first), and the object of the skin tone on the second tile for it.
new_body_type=0 chosen_tone=1041
shuffles=40

# The demo account's saved gallery on the site (kept under its login id, 123).
saved_gallery() {
  cat "$E2E_BUILD/site-galleries/123.xml" 2>/dev/null || true
}

feet_span() {
  python3 "$(dirname "$0")/feet-span.py" "$E2E_SHOTS/$1.png" "$feet_y" "$feet_from" "$feet_to"
}

start_over() {
  local place x y
  for place in "${start_over[@]}"; do
    read -r x y <<<"$place"
    e2e_click "$x" "$y"
    sleep 1
  done
  e2e_wait_yellow "$1" "$new_x" "$new_face_y" 10
  e2e_wait_settled "$1" "" 10
}

# From the start screen: the builder of a new avatar, settled (06a-first-new-avatar).
first_new_avatar() {
  e2e_click "$new_x" "$new_y"
  e2e_wait_yellow 06a-first-new-avatar "$next_x" "$face_y" 10
  e2e_wait_settled 06a-first-new-avatar "" 10
}

e2e_start_signed_in "$environment" "$new_x" "$new_face_y" "$gallery_x" "$gallery_y" "$user_x" "$user_y" \
  "$password_x" "$password_y" "$sign_in_x" "$sign_in_y"
e2e_click_settled 06-back-at-start 05-empty-gallery "$close_x" "$close_y"

# How a new avatar first looks in the builder.
first_new_avatar
start_over 06b-back-at-start

# The randomiser, shuffled until it dresses the locked body type.
e2e_click "$random_x" "$random_y"
e2e_wait_yellow 06c-random "$ready_x" "$ready_y" 20
e2e_wait_settled 06c-random "" 10
for shuffle in $(seq "$shuffles"); do
  span=$(feet_span 06c-random)
  echo "e2e: random avatar $shuffle, feet $span pixels apart"
  [ "$span" -le "$locked_span" ] && break
  e2e_click "$shuffle_x" "$shuffle_y"
  sleep 0.5
  e2e_wait_yellow 06c-random "$ready_x" "$ready_y" 20
  e2e_wait_settled 06c-random "" 10
done
[ "$(feet_span 06c-random)" -le "$locked_span" ] || e2e_fail "$shuffles shuffles never dressed the locked body type"

# Edited, started over, a new avatar begun and dressed: the builder shows it as a new avatar first looks, and the
# skin tone chosen changes the avatar on the screen.
e2e_click_settled 06d-edited 06c-random "$edit_x" "$edit_y"
start_over 06e-start-over
e2e_new_avatar_dressed "$new_x" "$new_y" "$next_x" "$face_y" "$tile_x" "$tile_y"
! e2e_region_differs 06a-first-new-avatar 07-builder "$builder_avatar" ||
  e2e_fail "the new avatar is shown as another, or named as another (07-builder.png)"
e2e_region_differs 08-skin-page 09-dressed "$builder_avatar" ||
  e2e_fail "the tone chosen did not change the avatar shown"

# Saved: the site keeps the avatar shown, of the new avatar's body type and in the tone chosen.
e2e_save_named "$save_x" "$save_y" "$menu_save_x" "$menu_save_y" "$name_x" "$name_y" "$avatar_name" \
  "$store_x" "$store_y"
saved=$(saved_gallery)
grep -q "<character name=\"$avatar_name\" bodytype=\"$new_body_type\"" <<<"$saved" ||
  e2e_fail "the site's gallery holds no $avatar_name of body type $new_body_type: $saved"
grep -q "<object id=\"$chosen_tone\" category=\"skin\"" <<<"$saved" ||
  e2e_fail "the saved avatar does not wear the tone chosen: $saved"
echo "e2e: a new avatar after an edit ok on $environment, screenshots in $E2E_SHOTS"
