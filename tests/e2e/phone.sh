#!/usr/bin/env bash
# The phone version as its users meet it: started with scripts/run (--browser=mobileApp) in a window of a virtual
# screen and driven by real input events, with a private storage folder, a home and a Pictures folder of the run
# (never the user's own). The gallery starts empty; a new avatar is dressed and saved to the device under a name
# (the save file names it), saved again in the same flow under a second name (the file keeps both), and put into
# the camera roll (a PNG lands in the run's Pictures folder and the dialog
# says so); Escape returns to the start screen from the builder, the randomiser and the gallery; the shake key
# gives another random avatar; and after the program has been ended and started again, the gallery shows the
# saved avatars with their names. A damaged save file, with a temporary file left by a killed save beside it,
# gives a gallery that says the saved avatars could not be read and where the file is kept, and the temporary
# file is gone. With a plain file where the storage folder would be made, the program runs without its gallery,
# which says so, and a save says that the device storage cannot be written. A screenshot at each step is kept in the build's e2e-screenshots folder.
# Usage: phone.sh
source "$(dirname "$0")/e2e-lib.sh"
e2e_private_network "$0" "$@"

avatar_name=Bramble
second_name=Rowan2
data=$E2E_SHOTS/device-data
pictures=$E2E_SHOTS/pictures
# Places on the 480 x 800 stage. Start screen: the new-avatar button (and a point of its yellow face), the
# randomiser and gallery buttons. Builder: the next-page arrow's face, the second tile of the skin page, the
# region where the avatar stands, the top bar's save. Save and share menu: save to the gallery, save to the
# camera roll. Save dialog: name, save, and the close of its outcome. Camera-roll dialog: its panel and close.
# Randomiser: a point of its yellow button and the region of its avatar. Gallery: a point of the edit button's
# face, the regions of the front avatar, of its name and of the notice on the device storage. The region of the
# save dialog's outcome.
new_x=240 new_y=617 new_face_y=607 random_x=240 random_y=669 gallery_x=240 gallery_y=721
next_x=437 face_y=144 tile_x=300 tile_y=676 builder_avatar=160x300+160+270 save_x=360 save_y=30
menu_save_x=240 menu_save_y=505 menu_camera_x=240 menu_camera_y=685
name_x=266 name_y=413 store_x=291 store_y=491 saved_close_x=240 saved_close_y=438
camera_panel=440x180+20+310 camera_close_x=240 camera_close_y=452
ready_x=60 ready_y=771 random_avatar=260x360+110+230
edit_x=60 edit_y=724 front_avatar=160x300+160+300 front_name=240x36+120+566 storage_notice=440x60+20+172
save_outcome=440x120+20+340

# The home of the run: the desktop's user folders point into it, so the camera roll is the run's own.
run_home() {
  export HOME=$E2E_SHOTS/home XDG_CONFIG_HOME=$E2E_SHOTS/home/.config
  mkdir -p "$XDG_CONFIG_HOME"
  printf 'XDG_PICTURES_DIR="%s"\n' "$pictures" >"$XDG_CONFIG_HOME/user-dirs.dirs"
}

# Starts the program and waits for its start screen, settled, in the shot NAME.
start_phone() {
  e2e_start_program --browser=mobileApp
  e2e_wait_drawn "$1-loading" 20
  e2e_wait_yellow "$1" "$new_x" "$new_face_y" 60
  e2e_wait_settled "$1" "" 10
}

# Whether the start screen shows in the shot NAME.
at_start() {
  e2e_is_yellow "$1" "$new_x" "$new_face_y"
}

# The one picture in the camera roll of the run, which must decode whole and show more than one colour.
check_camera_roll() {
  local found=("$pictures"/Quillmoor/*.png) decoded size colours
  [ "${#found[@]}" -eq 1 ] && [ -f "${found[0]}" ] || e2e_fail "the camera roll holds ${#found[@]} pictures, not one"
  decoded=$(convert -regard-warnings "${found[0]}" -format '%wx%h %k' info:) ||
    e2e_fail "the camera roll's picture does not decode: ${found[0]}"
  read -r size colours <<<"$decoded"
  [ "$colours" -gt 1 ] || e2e_fail "the camera roll's picture is blank: ${found[0]}"
  cp "${found[0]}" "$E2E_SHOTS/camera-roll-picture.png"
  echo "e2e: camera roll: $(basename "${found[0]}") $size, $colours colours"
}

# The save file of the run, in a folder only its owner can enter: one record whose text holds the avatars under
# the NAMES given, once each.
check_save_file() {
  local file=$data/QuillmoorAvatar.file name
  [ "$(stat -c %a "$data")" = 700 ] || e2e_fail "the private storage folder $data is open to others"
  [ -f "$file" ] || e2e_fail "no save file $file"
  [ "$(head -c 9 "$file" | od -An -tx1 | tr -d ' \n')" = "0a0b010b76616c7565" ] ||
    e2e_fail "the save file does not start with its record"
  [ "$(grep -ao '<character ' "$file" | wc -l)" -eq $# ] || e2e_fail "the save file does not hold $# avatars"
  for name in "$@"; do
    grep -aq "<character name=\"$name\"" "$file" || e2e_fail "the save file does not name $name"
  done
}

# Types NAME into the save dialog's name field in place of whatever it holds.
retype_name() {
  e2e_click "$name_x" "$name_y"
  xdotool key --window "$E2E_WINDOW" --repeat 16 --delay 20 BackSpace
  xdotool type --window "$E2E_WINDOW" --delay 20 "$1"
}

rm -rf "$data" "$pictures" "$E2E_SHOTS/home"
run_home
e2e_start_screen
start_phone 01-start
size=$(xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/.*Geometry: //p')
[ "$size" = 480x800 ] || e2e_fail "window is $size, not the phone's stage 480x800"

# First run: the gallery is empty, and Escape (the back key) leads back to the start screen.
e2e_click_settled 02-empty-gallery 01-start "$gallery_x" "$gallery_y"
! e2e_is_yellow 02-empty-gallery "$edit_x" "$edit_y" || e2e_fail "the first run's gallery offers an avatar to edit"
e2e_key_settled 03-back-from-gallery 02-empty-gallery Escape
at_start 03-back-from-gallery || e2e_fail "Escape in the gallery did not lead to the start screen"

# A new avatar, one skin tone worn.
e2e_click "$new_x" "$new_y"
e2e_wait_yellow 04-builder "$next_x" "$face_y" 10
e2e_wait_settled 04-builder "" 10
e2e_key_settled 05-skin-page 04-builder s
e2e_click_settled 06-dressed 05-skin-page "$tile_x" "$tile_y"
e2e_region_differs 05-skin-page 06-dressed "$builder_avatar" || e2e_fail "choosing a tile did not change the avatar"

# Saved to the device under a name: the save file holds it.
e2e_click_settled 07-save-share 06-dressed "$save_x" "$save_y"
e2e_click_settled 08-save-dialog 07-save-share "$menu_save_x" "$menu_save_y"
e2e_type_into "$name_x" "$name_y" "$avatar_name"
e2e_wait_settled 09-save-named 08-save-dialog 5
e2e_click_settled 10-saved 09-save-named "$store_x" "$store_y"
check_save_file "$avatar_name"
e2e_click_settled 11-menu-again 10-saved "$saved_close_x" "$saved_close_y"

# Saved again in the same flow under another name: that is another avatar, and the first one stays.
e2e_click_settled 11a-save-dialog-again 11-menu-again "$menu_save_x" "$menu_save_y"
retype_name "$second_name"
e2e_wait_settled 11b-second-named 11a-save-dialog-again 5
e2e_click_settled 11c-second-saved 11b-second-named "$store_x" "$store_y"
check_save_file "$avatar_name" "$second_name"
e2e_click_settled 11d-menu-again 11c-second-saved "$saved_close_x" "$saved_close_y"

# Into the camera roll: the picture lands in the run's Pictures folder and the dialog tells the result.
e2e_click_settled 12-camera-roll 11d-menu-again "$menu_camera_x" "$menu_camera_y"
e2e_region_differs 11d-menu-again 12-camera-roll "$camera_panel" || e2e_fail "no camera-roll dialog"
check_camera_roll
e2e_click_settled 13-camera-roll-closed 12-camera-roll "$camera_close_x" "$camera_close_y"

# Escape in the builder starts over.
e2e_key Escape
e2e_wait_yellow 14-back-from-builder "$new_x" "$new_face_y" 10
e2e_wait_settled 14-back-from-builder "" 10

# The randomiser: the shake key gives another avatar; Escape leads back.
e2e_click "$random_x" "$random_y"
e2e_wait_yellow 15-random "$ready_x" "$ready_y" 20
e2e_wait_settled 15-random "" 10
e2e_key F8
e2e_wait_settled 16-shaken 15-random 10
e2e_wait_yellow 16-shaken "$ready_x" "$ready_y" 20
e2e_wait_settled 16-shaken "" 10
e2e_region_differs 15-random 16-shaken "$random_avatar" || e2e_fail "the shake did not change the avatar"
e2e_key Escape
e2e_wait_yellow 17-back-from-random "$new_x" "$new_face_y" 10

# Ended and started again on the same private storage: the gallery shows the saved avatars with their names.
e2e_stop_program
start_phone 18-restarted
e2e_click_settled 19-gallery 18-restarted "$gallery_x" "$gallery_y"
e2e_region_differs 02-empty-gallery 19-gallery "$front_avatar" || e2e_fail "the gallery shows no avatar"
e2e_region_differs 02-empty-gallery 19-gallery "$front_name" || e2e_fail "the gallery shows no name"
e2e_is_yellow 19-gallery "$edit_x" "$edit_y" || e2e_fail "the gallery's avatar cannot be edited"
e2e_key_settled 19a-gallery-turned 19-gallery Right
e2e_region_differs 19-gallery 19a-gallery-turned "$front_name" || e2e_fail "the gallery shows one saved avatar, not two"
e2e_key_settled 20-back-at-start 19a-gallery-turned Escape
at_start 20-back-at-start || e2e_fail "Escape in the gallery did not lead to the start screen"

# A damaged save file, and the temporary file of a save that was killed: the gallery says so and names the file.
e2e_stop_program
printf 'not a saved gallery' >"$data/QuillmoorAvatar.file"
printf 'cut off' >"$data/QuillmoorAvatar.file.tmp"
start_phone 21-damaged-file
[ ! -e "$data/QuillmoorAvatar.file.tmp" ] || e2e_fail "the temporary file of a killed save is still there"
e2e_click_settled 22-damaged-gallery 21-damaged-file "$gallery_x" "$gallery_y"
! e2e_is_yellow 22-damaged-gallery "$edit_x" "$edit_y" || e2e_fail "a damaged file's gallery offers an avatar"
e2e_region_differs 02-empty-gallery 22-damaged-gallery "$storage_notice" ||
  e2e_fail "the gallery says nothing of the damaged save file"
[ "$(cat "$data/QuillmoorAvatar.file")" = "not a saved gallery" ] || e2e_fail "the damaged file was changed"

# No storage folder can be made: the creator still runs, the gallery says why it is empty, and a save fails
# with the name field kept for another try.
e2e_stop_program
rm -rf "$data" && printf 'in the way' >"$data"
start_phone 23-no-storage
e2e_click_settled 24-no-storage-gallery 23-no-storage "$gallery_x" "$gallery_y"
e2e_region_differs 22-damaged-gallery 24-no-storage-gallery "$storage_notice" ||
  e2e_fail "the gallery does not say that the device storage cannot be used"
e2e_key_settled 25-no-storage-start 24-no-storage-gallery Escape
e2e_click "$new_x" "$new_y"
e2e_wait_yellow 26-no-storage-builder "$next_x" "$face_y" 10
e2e_wait_settled 26-no-storage-builder "" 10
e2e_click_settled 27-no-storage-menu 26-no-storage-builder "$save_x" "$save_y"
e2e_click_settled 28-no-storage-save 27-no-storage-menu "$menu_save_x" "$menu_save_y"
e2e_type_into "$name_x" "$name_y" "$avatar_name"
e2e_wait_settled 29-no-storage-named 28-no-storage-save 5
e2e_click_settled 30-not-saved 29-no-storage-named "$store_x" "$store_y"
e2e_region_differs 10-saved 30-not-saved "$save_outcome" || e2e_fail "the failed save looks like a saved one"
[ -f "$data" ] || e2e_fail "the file in the storage folder's place was changed"
echo "e2e: phone ok, screenshots in $E2E_SHOTS"
