#!/usr/bin/env bash
# The site account as its users meet it, on a web version started with scripts/run in a window of a virtual
# screen and driven by real input events, against a local site with an empty gallery and outbox: sign in with
# the demo account from the start screen's gallery button (an empty gallery opens), a new avatar dressed and
# saved under a name (the site keeps it), saved again in the same flow under a second name (the site keeps
# both), e-mailed to a friend (the site's outbox holds the mail, checked by
# check-outbox.py), and the gallery opened from the save and share menu showing it. A screenshot at each step
# is kept in the build's e2e-screenshots folder.
# Usage: account.sh [flagShip|mobileSite]
source "$(dirname "$0")/e2e-lib.sh"
e2e_private_network "$0" "$@"

environment=${1:-flagShip}
avatar_name=Bramble
# Longer than the gallery has room for: it is shown shrunk and cut, and kept whole.
second_name="Rowan2 of the Quillmoor Hills and the Far Valleys Beyond the Silver River"
friend=friend@example.com
sender=Wren
# Places on the stage. Start screen: the new-avatar button (and a point of its yellow face) and the gallery
# button. Login dialog: user name, password, sign in. Gallery: close, a point of the edit button's face, the
# regions of the front avatar and of its name, and the ends of the name's row (the arrows and the window's
# edges), which no name reaches. Builder: the next-page arrow's face, the second tile of the skin
# page, the top bar's save. Save and share menu: save, e-mail, gallery. Save dialog: name, save, and the close of
# its outcome. The unlock dialog's close. E-mail: the background screen's e-mail button ("flagShip" only), the
# dialog's recipient, sender, send, and the close of its outcome.
case "$environment" in
  flagShip)
    new_x=495 new_y=475 new_face_y=466 gallery_x=495 gallery_y=570
    user_x=545 user_y=290 password_x=545 password_y=323 sign_in_x=594 sign_in_y=381
    close_x=935 close_y=82 edit_x=70 edit_y=476 front_avatar=200x340+395+160 front_name=240x36+375+535
    name_edges=("250x36+0+535" "130x36+860+535")
    next_x=936 face_y=330 tile_x=561 tile_y=509 save_x=238 save_y=32
    menu_save_x=720 menu_save_y=191 menu_email_x=720 menu_email_y=287 menu_gallery_x=720 menu_gallery_y=431
    name_x=523 name_y=341 store_x=538 store_y=398 saved_close_x=495 saved_close_y=333
    unlock_close_x=495 unlock_close_y=521
    background_email=("495 477")
    to_x=564 to_y=306 from_x=564 from_y=339 send_x=538 send_y=395 sent_close_x=495 sent_close_y=352
    ;;
  mobileSite)
    new_x=240 new_y=617 new_face_y=607 gallery_x=240 gallery_y=721
    user_x=290 user_y=361 password_x=290 password_y=429 sign_in_x=358 sign_in_y=517
    close_x=240 close_y=28 edit_x=60 edit_y=724 front_avatar=160x300+160+240 front_name=240x36+120+566
    name_edges=("50x36+0+566" "50x36+430+566")
    next_x=437 face_y=144 tile_x=300 tile_y=676 save_x=360 save_y=30
    menu_save_x=240 menu_save_y=625 menu_email_x=240 menu_email_y=685 menu_gallery_x=240 menu_gallery_y=745
    name_x=266 name_y=413 store_x=291 store_y=491 saved_close_x=240 saved_close_y=438
    unlock_close_x=240 unlock_close_y=621
    background_email=()
    to_x=305 to_y=379 from_x=305 from_y=445 send_x=291 send_y=524 sent_close_x=240 sent_close_y=458
    ;;
  *) e2e_fail "unknown environment $environment (the account runs on the web versions)" ;;
esac

# The demo account's saved gallery on the site (kept under its login id, 123): its entries' names, one a line.
saved_names() {
  local file=$E2E_BUILD/site-galleries/123.xml
  [ -f "$file" ] || return 0
  grep -o '<character name="[^"]*"' "$file" | sed 's/.*name="//; s/"$//'
}

# From the menu left by the first save (shot 15-menu-again): saved again under another name, which is another
# avatar, so the site keeps both; the menu is left open again.
second_save_keeps_both() {
  e2e_click_settled 15a-save-dialog-again 15-menu-again "$menu_save_x" "$menu_save_y"
  e2e_click "$name_x" "$name_y"
  xdotool key --window "$E2E_WINDOW" --repeat 16 --delay 20 BackSpace
  xdotool type --window "$E2E_WINDOW" --delay 20 "$second_name"
  e2e_wait_settled 15b-second-named 15a-save-dialog-again 5
  e2e_click_settled 15c-second-saved 15b-second-named "$store_x" "$store_y"
  [ "$(saved_names | tr '\n' ' ')" = "$avatar_name $second_name " ] ||
    e2e_fail "the site's gallery holds '$(saved_names | tr '\n' ' ')', not $avatar_name and $second_name"
  # The item for saving is unlocked already, so no unlock dialog comes between.
  e2e_click_settled 15d-menu-again 15c-second-saved "$saved_close_x" "$saved_close_y"
}

# The gallery button asks for a sign-in first; signed in, the gallery the user asked for opens, empty: nothing
# to edit.
e2e_start_signed_in "$environment" "$new_x" "$new_face_y" "$gallery_x" "$gallery_y" "$user_x" "$user_y" \
  "$password_x" "$password_y" "$sign_in_x" "$sign_in_y"
! e2e_is_yellow 05-empty-gallery "$edit_x" "$edit_y" || e2e_fail "the empty gallery offers an avatar to edit"
[ -z "$(saved_names)" ] || e2e_fail "the site's gallery is not empty at the start"

e2e_click_settled 06-back-at-start 05-empty-gallery "$close_x" "$close_y"
e2e_is_yellow 06-back-at-start "$new_x" "$new_face_y" || e2e_fail "closing the gallery did not lead to the start screen"

# A new avatar, one skin tone worn, saved under a name: the site keeps it.
e2e_new_avatar_dressed "$new_x" "$new_y" "$next_x" "$face_y" "$tile_x" "$tile_y"
e2e_save_named "$save_x" "$save_y" "$menu_save_x" "$menu_save_y" "$name_x" "$name_y" "$avatar_name" \
  "$store_x" "$store_y"
[ "$(saved_names)" = "$avatar_name" ] || e2e_fail "the site's gallery holds '$(saved_names)', not $avatar_name"

# Closing the outcome asks the site for an unlocked item, shown in a dialog of its own.
e2e_click_settled 14-unlock 13-saved "$saved_close_x" "$saved_close_y"
e2e_click_settled 15-menu-again 14-unlock "$unlock_close_x" "$unlock_close_y"
second_save_keeps_both

# E-mailed to a friend (on "flagShip" through the background screen): one mail in the site's outbox.
e2e_click_settled 16-email-way 15-menu-again "$menu_email_x" "$menu_email_y"
email_dialog=16-email-way
for place in "${background_email[@]}"; do
  read -r x y <<<"$place"
  e2e_click_settled 17-email-dialog 16-email-way "$x" "$y"
  email_dialog=17-email-dialog
done
e2e_type_into "$to_x" "$to_y" "$friend"
e2e_type_into "$from_x" "$from_y" "$sender"
e2e_wait_settled 18-email-filled "$email_dialog" 5
e2e_click_settled 19-sent 18-email-filled "$send_x" "$send_y"
python3 "$(dirname "$0")/check-outbox.py" "$E2E_BUILD/site-outbox" "$friend" "$sender"

e2e_click_settled 20-unlock-again 19-sent "$sent_close_x" "$sent_close_y"
e2e_click_settled 21-menu-last 20-unlock-again "$unlock_close_x" "$unlock_close_y"

# The gallery from the menu: the first saved avatar stands in front with its name, ready to edit, and the
# second is next to it.
e2e_click_settled 22-gallery 21-menu-last "$menu_gallery_x" "$menu_gallery_y"
e2e_region_differs 05-empty-gallery 22-gallery "$front_avatar" || e2e_fail "the gallery shows no avatar"
e2e_region_differs 05-empty-gallery 22-gallery "$front_name" || e2e_fail "the gallery shows no name"
e2e_is_yellow 22-gallery "$edit_x" "$edit_y" || e2e_fail "the gallery's avatar cannot be edited"
e2e_key_settled 23-gallery-turned 22-gallery Right
e2e_region_differs 22-gallery 23-gallery-turned "$front_name" || e2e_fail "the gallery shows one saved avatar, not two"
for edge in "${name_edges[@]}"; do
  ! e2e_region_differs 22-gallery 23-gallery-turned "$edge" || e2e_fail "the long name runs over the arrows or the edges"
done
echo "e2e: account ok on $environment, screenshots in $E2E_SHOTS"
