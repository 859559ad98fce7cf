#!/usr/bin/env bash
# Dialogs whose flow is broken off, on the real program in a window of a virtual screen driven by real input
# events. "phone" (--browser=mobileApp): the back key (Escape) with the save dialog open closes the dialog and
# leaves the builder; the avatar is then saved with Return, Escape closes the outcome, and only the next Escape
# starts over. "siteDown" (--browser=mobileSite): the local site is stopped during the sign-in, the save and the
# e-mail; each dialog says so and stays usable with what was typed, and once the site is back the sign-in and the
# e-mail go through from the same dialog with Tab and Return (the save is left out there: a site started again
# has forgotten the sign-in). A screenshot at each step is kept in the build's e2e-screenshots folder.
# Usage: interrupted.sh phone|siteDown
source "$(dirname "$0")/e2e-lib.sh"
e2e_private_network "$0" "$@"

mode=${1:-phone}
avatar_name=Bramble
friend=friend@example.com
sender=Wren
# Places on the 480 x 800 stage (as in phone.sh and account.sh). Start screen: the new-avatar button (and a point of
# its yellow face) and the gallery button. Login dialog: user name, password, sign in. Gallery: close. Builder: the
# next-page arrow's face, the second tile of the skin page, the top bar's save (and a point of its yellow face). Save and share menu: save (on the
# phone and on the site), e-mail. Save dialog: name, and the close of its failure. E-mail: recipient, sender,
# send.
new_x=240 new_y=617 new_face_y=607 gallery_x=240 gallery_y=721
user_x=290 user_y=361 password_x=290 password_y=429 sign_in_x=358 sign_in_y=517 close_x=240 close_y=28
next_x=437 face_y=144 tile_x=300 tile_y=676 save_x=360 save_y=30 save_face_x=300 save_face_y=20
phone_menu_save_x=240 phone_menu_save_y=505 site_menu_save_x=240 site_menu_save_y=625
menu_email_x=240 menu_email_y=685
name_x=266 name_y=413 failed_close_x=193 failed_close_y=510
to_x=305 to_y=379 from_x=305 from_y=445 send_x=291 send_y=524

at_start() {
  e2e_is_yellow "$1" "$new_x" "$new_face_y"
}

# The builder, with nothing over it: its top bar's save button is yellow.
in_builder() {
  e2e_is_yellow "$1" "$save_face_x" "$save_face_y"
}

# The local site that scripts/run started beside the program, by its process id.
run_site_pid() {
  ps -o pid= -o comm= --ppid "${E2E_PIDS[-1]}" | awk '$2 == "quillmoor-site" { print $1 }'
}

site_answers() {
  (exec 3<>"/dev/tcp/127.0.0.1/$E2E_SITE_PORT") 2>/dev/null
}

# Stops the site (the one of scripts/run, or the one started here) and waits until nothing answers on its port.
SITE_PID=""
stop_site() {
  local pid=${SITE_PID:-$(run_site_pid)}
  [ -n "$pid" ] || e2e_fail "no local site to stop"
  kill -TERM "$pid"
  for _ in $(seq 50); do
    site_answers || { SITE_PID=""; return 0; }
    sleep 0.1
  done
  e2e_fail "the local site did not stop"
}

# Starts the site again on the same data, galleries and outbox, and waits until it listens.
start_site() {
  local log=$E2E_SHOTS/site-again.log
  setsid "$E2E_BUILD/quillmoor-site" --port "$E2E_SITE_PORT" --data "$E2E_BUILD/data" >"$log" 2>&1 &
  SITE_PID=$!
  E2E_PIDS+=("$SITE_PID")
  for _ in $(seq 50); do
    grep -q 'listening on' "$log" && return 0
    sleep 0.1
  done
  e2e_fail "the local site did not start again (see $log)"
}

phone_run() {
  local data=$E2E_SHOTS/device-data
  rm -rf "$data"
  e2e_fresh_site
  e2e_start_screen
  e2e_start_program --browser=mobileApp
  e2e_wait_start_screen "$new_x" "$new_face_y"
  e2e_new_avatar_dressed "$new_x" "$new_y" "$next_x" "$face_y" "$tile_x" "$tile_y"
  e2e_click_settled 10-save-share 09-dressed "$save_x" "$save_y"
  e2e_click_settled 11-save-dialog 10-save-share "$phone_menu_save_x" "$phone_menu_save_y"

  # The back key closes the dialog; the builder stays.
  e2e_key_settled 12-back-closed-dialog 11-save-dialog Escape
  in_builder 12-back-closed-dialog || e2e_fail "Escape with the save dialog open left the builder"
  ! at_start 12-back-closed-dialog || e2e_fail "Escape with the save dialog open started over"

  # Saving from the builder still works, with Return as the dialog's save button.
  e2e_click_settled 14-save-dialog-again 12-back-closed-dialog "$phone_menu_save_x" "$phone_menu_save_y"
  e2e_type_into "$name_x" "$name_y" "$avatar_name"
  e2e_wait_settled 15-save-named 14-save-dialog-again 5
  e2e_key_settled 16-saved 15-save-named Return
  grep -aq "<character name=\"$avatar_name\"" "$data/QuillmoorAvatar.file" ||
    e2e_fail "Return in the save dialog saved no avatar named $avatar_name"

  # The outcome is closed by the first back, and only the second starts over.
  e2e_key_settled 17-back-closed-outcome 16-saved Escape
  in_builder 17-back-closed-outcome || e2e_fail "Escape with the outcome open left the builder"
  e2e_key Escape
  e2e_wait_yellow 18-back-at-start "$new_x" "$new_face_y" 10
  echo "e2e: interrupted phone ok, screenshots in $E2E_SHOTS"
}

site_down_run() {
  e2e_fresh_site
  e2e_start_screen
  QM_SITE_DEMO_PASSWORD=${QM_SITE_DEMO_PASSWORD:-e2e-$RANDOM$RANDOM} && export QM_SITE_DEMO_PASSWORD
  e2e_start_program --browser=mobileSite
  e2e_wait_start_screen "$new_x" "$new_face_y"

  # Sign-in with the site stopped: a message, and the sign-in button works again.
  stop_site
  e2e_fill_demo_sign_in "$gallery_x" "$gallery_y" "$user_x" "$user_y" "$password_x" "$password_y"
  e2e_click_settled 05-sign-in-unreachable 04-login-filled "$sign_in_x" "$sign_in_y"
  sleep 2
  e2e_wait_settled 05-sign-in-unreachable "" 5
  e2e_region_differs 04-login-filled 05-sign-in-unreachable 440x120+20+250 ||
    e2e_fail "the sign-in dialog shows no message with the site stopped"
  start_site
  # The fields kept what was typed: Tab to the first field and Return signs in.
  e2e_key Tab
  e2e_key_settled 06-empty-gallery 05-sign-in-unreachable Return
  e2e_wait_settled 06-empty-gallery "" 10
  e2e_click_settled 06-back-at-start 06-empty-gallery "$close_x" "$close_y"
  at_start 06-back-at-start || e2e_fail "signing in after the site came back did not lead to the gallery and back"

  # A save with the site stopped fails, keeps the name and closes.
  e2e_new_avatar_dressed "$new_x" "$new_y" "$next_x" "$face_y" "$tile_x" "$tile_y"
  stop_site
  e2e_click_settled 10-save-share 09-dressed "$save_x" "$save_y"
  e2e_click_settled 11-save-dialog 10-save-share "$site_menu_save_x" "$site_menu_save_y"
  e2e_type_into "$name_x" "$name_y" "$avatar_name"
  e2e_wait_settled 12-save-named 11-save-dialog 5
  e2e_key_settled 13-save-failed 12-save-named Return
  [ ! -f "$E2E_BUILD/site-galleries/123.xml" ] || e2e_fail "a save reached the stopped site"
  e2e_click_settled 16-menu-again 13-save-failed "$failed_close_x" "$failed_close_y"
  in_builder 16-menu-again || e2e_fail "the failed save dialog did not close"
  start_site

  # An e-mail with the site stopped says so and keeps both fields; with the site back, Return sends it.
  stop_site
  e2e_click_settled 17-email-dialog 16-menu-again "$menu_email_x" "$menu_email_y"
  e2e_type_into "$to_x" "$to_y" "$friend"
  e2e_type_into "$from_x" "$from_y" "$sender"
  e2e_wait_settled 18-email-filled 17-email-dialog 5
  e2e_click_settled 19-email-unreachable 18-email-filled "$send_x" "$send_y"
  ! ls "$E2E_BUILD/site-outbox"/* >/dev/null 2>&1 || e2e_fail "a mail reached the stopped site"
  start_site
  e2e_key Tab
  e2e_key_settled 20-sent 19-email-unreachable Return
  python3 "$(dirname "$0")/check-outbox.py" "$E2E_BUILD/site-outbox" "$friend" "$sender"
  echo "e2e: interrupted siteDown ok, screenshots in $E2E_SHOTS"
}

case "$mode" in
  phone) phone_run ;;
  siteDown) site_down_run ;;
  *) e2e_fail "unknown run $mode (phone or siteDown)" ;;
esac
