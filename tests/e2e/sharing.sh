#!/usr/bin/env bash
# Sharing as its users meet it, on the web version started with scripts/run in a window of a virtual screen and
# driven by real input events, against a local site of its own: sign in with the demo account, dress a new
# avatar, then from the save and share menu
# - a wallpaper: a background picked in the compositor, the avatar dragged and zoomed, the picture built at a
#   configured size and saved through the desktop's file dialog (answered by this script) into the run's folder,
#   where it is decoded and probed;
# - a Facebook post: the real web view opens the site's login page, the script fills and sends its form, the
#   view closes on the redirect with the token and the photo lands in the site's photo folder with its caption;
# - a forum avatar set: the site keeps one picture per expression for the user.
# A screenshot at each step is kept in the build's e2e-screenshots folder.
# Usage: sharing.sh [flagShip]
source "$(dirname "$0")/e2e-lib.sh"

environment=${1:-flagShip}
[ "$environment" = flagShip ] || e2e_fail "the compositor and its wallpaper and Facebook flows are on flagShip only"
e2e_private_network "$0" "$@"

# Places on the stage. Start screen: the new-avatar button (and a point of its yellow face) and the gallery
# button. Login dialog: user name, password, sign in; the empty gallery's close. Builder: the next-page arrow's
# face, the second tile of the skin page, the top bar's save (and a point of its yellow face). Save and share menu: Facebook, wallpaper, forum.
# Compositor: the back button, the next-background arrow, the centre of the preview window, the zoom bar's plus,
# the second wallpaper button, the post button. Wallpaper dialog: save. Facebook dialog: log in, upload, close.
# Forum dialog: upload, close. The unlock dialog's close.
new_x=495 new_y=475 new_face_y=466 gallery_x=495 gallery_y=570
user_x=545 user_y=290 password_x=545 password_y=323 sign_in_x=594 sign_in_y=381 close_x=935 close_y=82
next_x=936 face_y=330 tile_x=561 tile_y=509 save_x=238 save_y=32 save_face_x=210
menu_facebook_y=239 menu_wallpaper_y=335 menu_forum_y=383 menu_x=720
back_x=935 back_y=79 next_background_x=876 next_background_y=540 preview_x=495 preview_y=299
plus_x=667 plus_y=421 wallpaper_x=544 wallpaper_y=477 post_x=495 post_y=477
assembled_save_x=538 assembled_save_y=351
facebook_login_x=546 facebook_login_y=332 facebook_upload_x=545 facebook_upload_y=351
facebook_close_x=495 facebook_close_y=332
# A point of the web view's login page, the page's colour there, and the page's log-in button.
web_x=40 web_y=560 web_page=59,89,152 web_log_in_x=88 web_log_in_y=265
forum_upload_x=538 forum_upload_y=351 forum_close_x=495 forum_close_y=350
unlock_close_x=495 unlock_close_y=521
# The drag of the avatar copy in the preview; the wallpaper is made over the second background (one step on
# from the first) at the second configured size (the button clicked).
drag_dx=-80 drag_dy=20 chosen=2
demo_login_id=123

# Fails unless the colours A and B are within TOLERANCE of each other (or, with "apart", further than it).
expect_colour() {
  local what=$1 a=$2 b=$3 tolerance=$4 relation=${5:-near} distance
  distance=$(e2e_colour_distance "$a" "$b")
  if [ "$relation" = near ]; then
    [ "$distance" -le "$tolerance" ] || e2e_fail "$what: $a is not $b"
  else
    [ "$distance" -gt "$tolerance" ] || e2e_fail "$what: $a is the background's $b"
  fi
}

sign_in_and_dress() {
  e2e_wait_start_screen "$new_x" "$new_face_y"
  e2e_fill_demo_sign_in "$gallery_x" "$gallery_y" "$user_x" "$user_y" "$password_x" "$password_y"
  e2e_click_settled 05-signed-in 04-login-filled "$sign_in_x" "$sign_in_y"
  e2e_click_settled 06-back-at-start 05-signed-in "$close_x" "$close_y"
  e2e_new_avatar_dressed "$new_x" "$new_y" "$next_x" "$face_y" "$tile_x" "$tile_y"
}

# The save and share menu from the top bar, then its entry at Y; the shots are PREFIX-menu and PREFIX-NAME.
menu_entry() {
  local prefix=$1 before=$2 y=$3 name=$4
  e2e_click_settled "$prefix-menu" "$before" "$save_x" "$save_y"
  e2e_click_settled "$prefix-$name" "$prefix-menu" "$menu_x" "$y"
}

wallpaper() {
  menu_entry 10 09-dressed "$menu_wallpaper_y" compositor
  e2e_click_settled 11-next-background 10-compositor "$next_background_x" "$next_background_y"
  xdotool mousemove --window "$E2E_WINDOW" --sync "$preview_x" "$preview_y" mousedown 1
  xdotool mousemove --window "$E2E_WINDOW" --sync $((preview_x + drag_dx / 2)) $((preview_y + drag_dy / 2))
  xdotool mousemove --window "$E2E_WINDOW" --sync $((preview_x + drag_dx)) $((preview_y + drag_dy)) mouseup 1
  e2e_wait_settled 12-dragged 11-next-background 5
  # Three presses of the zoom bar's plus, the pointer staying on it.
  xdotool mousemove --window "$E2E_WINDOW" --sync "$plus_x" "$plus_y" click --repeat 3 --delay 150 1
  e2e_wait_settled 13-zoomed 12-dragged 5
  e2e_click_settled 14-assembled 13-zoomed "$wallpaper_x" "$wallpaper_y"
  e2e_wait_settled 14-assembled "" 20

  # The save button opens the desktop's file dialog over the program; a path in the run's folder is typed in.
  local target=$E2E_SHOTS/wallpaper.png dialog
  rm -f "$target"
  e2e_click "$assembled_save_x" "$assembled_save_y"
  dialog=$(e2e_wait_window '^Save' 15) || e2e_fail "no save-file dialog appeared"
  sleep 1
  e2e_shot_screen 15-file-dialog
  xdotool key --window "$dialog" ctrl+a
  xdotool type --window "$dialog" --delay 10 "$target"
  e2e_shot_screen 16-file-named
  # The dialog may be gone before the key's release reaches it; what counts is checked below.
  xdotool key --window "$dialog" Return 2>/dev/null || true
  e2e_wait_window_gone '^Save' 10 || e2e_fail "the save-file dialog stayed open"
  e2e_wait_file "$target" 10 || e2e_fail "no wallpaper was written to $target"
  e2e_wait_settled 17-after-wallpaper 14-assembled 10
  probe_wallpaper "$target"
}

# The attribute ATTRIBUTE of the N-th element ELEMENT of the shipped character data.
character_data() {
  grep -o "<$1 [^>]*$2=\"[^\"]*\"" "$E2E_BUILD/data/xml/character_data.xml" | sed -n "$3p" | sed 's/.*="//; s/"$//'
}

# The wallpaper is the chosen background's picture at the chosen size, with the avatar where it stood.
probe_wallpaper() {
  local file=$1 size width height background x y
  background=$E2E_BUILD/data/images/backgrounds/$(character_data background file "$chosen")$(character_data size suffix "$chosen")
  [ -f "$background" ] || e2e_fail "no background picture $background"
  size=$(e2e_png_size "$file") || e2e_fail "the wallpaper does not decode as a PNG"
  [ "$size" = "$(identify -format '%wx%h' "$background")" ] || e2e_fail "the wallpaper is $size, not the size of $background"
  IFS=x read -r width height <<<"$size"
  # Where the copy stood: the window centre moved by the drag, as fractions of the 390 x 290 window.
  x=$((width * (195 + drag_dx) / 390)) y=$((height * (145 + drag_dy) / 290))
  expect_colour "the avatar's place" "$(e2e_file_pixel "$file" "$x" "$y")" \
    "$(e2e_file_pixel "$background" "$x" "$y")" 40 apart
  for corner in "8 8" "$((width - 8)) 8" "8 $((height - 8))" "$((width - 8)) $((height - 8))"; do
    read -r x y <<<"$corner"
    expect_colour "the background at $x,$y" "$(e2e_file_pixel "$file" "$x" "$y")" \
      "$(e2e_file_pixel "$background" "$x" "$y")" 12
  done
}

facebook() {
  # The back button leads from the compositor into the builder; the menu opens it again.
  menu_entry 20 17-after-wallpaper "$menu_facebook_y" compositor
  e2e_click_settled 21-back-in-builder 20-compositor "$back_x" "$back_y"
  e2e_is_yellow 21-back-in-builder "$save_face_x" "$save_y" || e2e_fail "the back button did not lead into the builder"
  menu_entry 22 21-back-in-builder "$menu_facebook_y" compositor
  e2e_click_settled 23-facebook-dialog 22-compositor "$post_x" "$post_y"
  e2e_click "$facebook_login_x" "$facebook_login_y"
  e2e_wait_screen_colour 24-web-login "$web_x" "$web_y" "$web_page" 30 ||
    e2e_fail "the web view showed no login page (24-web-login.png)"
  # The page's first field takes the e-mail, the next the password; its log-in button sends the form.
  xdotool mousemove --sync "$web_x" "$web_y" click 1
  xdotool key --delay 50 Tab
  xdotool type --delay 20 fan@example.com
  xdotool key Tab
  xdotool type --delay 20 "e2e-$RANDOM"
  e2e_shot_screen 25-web-filled
  xdotool mousemove --sync "$web_log_in_x" "$web_log_in_y" click 1
  e2e_wait_screen_colour 26-web-closed "$web_x" "$web_y" "$web_page" 20 apart ||
    e2e_fail "the web view did not close on the redirect (26-web-closed.png)"
  e2e_wait_settled 27-facebook-logged-in 23-facebook-dialog 10
  e2e_click_settled 28-facebook-posted 27-facebook-logged-in "$facebook_upload_x" "$facebook_upload_y"
  local photos=$E2E_BUILD/site-galleries/facebook-photos
  e2e_wait_file "$photos/photo-1.png" 10 || e2e_fail "the site received no photo"
  [ "$(e2e_png_size "$photos/photo-1.png")" = 290x290 ] || e2e_fail "the posted photo is not the 290 x 290 share picture"
  [ -s "$photos/photo-1.txt" ] || e2e_fail "the posted photo has no caption"
  # Closing the dialog closes the compositor as well; the post unlocked an item.
  e2e_click_settled 29-unlock 28-facebook-posted "$facebook_close_x" "$facebook_close_y"
  e2e_click_settled 30-builder 29-unlock "$unlock_close_x" "$unlock_close_y"
}

# The forum pictures the site keeps for the demo account.
forum_pictures() {
  find "$E2E_BUILD/site-galleries/forum/$demo_login_id" -name '*.png' 2>/dev/null | wc -l
}

forum() {
  local expected picture
  expected=$(grep -o '<expression fileBase=' "$E2E_BUILD/data/xml/app_config.xml" | wc -l)
  [ "$expected" -gt 0 ] || e2e_fail "the configuration names no forum expression"
  menu_entry 31 30-builder "$menu_forum_y" forum-dialog
  e2e_click "$forum_upload_x" "$forum_upload_y"
  for _ in $(seq 80); do
    [ "$(forum_pictures)" -ge "$expected" ] && break
    sleep 0.25
  done
  [ "$(forum_pictures)" -eq "$expected" ] || e2e_fail "the site keeps $(forum_pictures) forum pictures, not $expected"
  for picture in "$E2E_BUILD/site-galleries/forum/$demo_login_id"/*.png; do
    e2e_png_size "$picture" >/dev/null || e2e_fail "the forum picture $picture does not decode"
  done
  # One picture per expression: no two alike.
  [ "$(md5sum "$E2E_BUILD/site-galleries/forum/$demo_login_id"/*.png | cut -d' ' -f1 | sort -u | wc -l)" -eq "$expected" ] ||
    e2e_fail "some forum pictures are alike"
  e2e_wait_settled 32-forum-uploaded 31-forum-dialog 20
  e2e_click_settled 33-forum-closed 32-forum-uploaded "$forum_close_x" "$forum_close_y"
}

e2e_fresh_site
e2e_start_screen
QM_SITE_DEMO_PASSWORD=${QM_SITE_DEMO_PASSWORD:-e2e-$RANDOM$RANDOM} && export QM_SITE_DEMO_PASSWORD
# The web view's engine runs without its sandbox when the run is root's, and draws without a GPU.
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu ${QTWEBENGINE_CHROMIUM_FLAGS:-}"
# The program's own files (settings, the file dialog's start folder) stay in the run's folder.
mkdir -p "$E2E_SHOTS/home"
HOME=$E2E_SHOTS/home e2e_start_program "--browser=$environment"
sign_in_and_dress
wallpaper
facebook
forum
echo "e2e: sharing ok on $environment, screenshots in $E2E_SHOTS"
