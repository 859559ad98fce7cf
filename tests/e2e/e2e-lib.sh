# Shared steps of the end-to-end scripts: a virtual X screen, the program started as the README says,
# real input events, screenshots. Sourced by the scripts beside it; nothing is left running on exit.
set -euo pipefail

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
E2E_BUILD=${QM_BUILD_DIR:-$E2E_ROOT/build}
case "$E2E_BUILD" in /*) ;; *) E2E_BUILD=$E2E_ROOT/$E2E_BUILD ;; esac
E2E_SHOTS=${QM_E2E_SHOTS:-$E2E_BUILD/e2e-screenshots}
E2E_WINDOW=""
E2E_PIDS=()
mkdir -p "$E2E_SHOTS"

e2e_fail() {
  echo "e2e: FAIL: $*" >&2
  exit 1
}

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "${E2E_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

# Starts a virtual screen of its own and points DISPLAY at it.
e2e_start_screen() {
  local fd_file
  fd_file=$(mktemp)
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fd_file" 2>/dev/null &
  E2E_PIDS+=($!)
  for _ in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.05
  done
  [ -s "$fd_file" ] || e2e_fail "the virtual screen did not start"
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
}

# Starts the program and the local site with scripts/run (the build is already made) and waits for the
# program's window. Arguments go to the program.
e2e_start_program() {
  # The device version keeps its gallery in a folder of the run, never in the user's own.
  QUILLMOOR_DATA_DIR="$E2E_SHOTS/device-data" \
  QT_QPA_PLATFORM=xcb QM_SKIP_SETUP=1 QM_BUILD_DIR="$E2E_BUILD" setsid "$E2E_ROOT/scripts/run" "$@" \
    >"$E2E_SHOTS/program.log" 2>&1 &
  E2E_PIDS+=($!)
  E2E_WINDOW=$(e2e_wait_window '^Quillmoor$' 30) || e2e_fail "no program window appeared (see $E2E_SHOTS/program.log)"
  xdotool windowmove --sync "$E2E_WINDOW" 0 0 || true
}

# Takes a screenshot of the program's window into NAME.png.
e2e_shot() {
  import -window "$E2E_WINDOW" "$E2E_SHOTS/$1.png"
}

# The colour of the pixel at X Y of a screenshot, as "r,g,b".
e2e_pixel() {
  convert "$E2E_SHOTS/$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# The number of distinct colours in a screenshot: a blank window has one.
e2e_colours() {
  convert "$E2E_SHOTS/$1.png" -format '%k' info:
}

# A real click at X Y of the window.
e2e_click() {
  xdotool mousemove --window "$E2E_WINDOW" --sync "$1" "$2" click 1
}

# A real key press, by X key name (e.g. Left, a, Escape).
e2e_key() {
  xdotool key --window "$E2E_WINDOW" "$1"
}

# Waits until the window shows more than one colour, at most SECONDS.
e2e_wait_drawn() {
  local name=$1 seconds=$2
  for _ in $(seq $((seconds * 4))); do
    e2e_shot "$name"
    [ "$(e2e_colours "$name")" -gt 1 ] && return 0
    sleep 0.25
  done
  e2e_fail "the window stayed blank ($name.png)"
}

# Waits until the pixel at X Y of the window is yellow (an arrow button's face), at most SECONDS; the shot is NAME.
e2e_wait_yellow() {
  local name=$1 x=$2 y=$3 seconds=$4
  for _ in $(seq $((seconds * 4))); do
    e2e_shot "$name"
    e2e_is_yellow "$name" "$x" "$y" && return 0
    sleep 0.25
  done
  e2e_fail "no yellow at $x $y ($name.png)"
}

# Whether the top HEIGHT rows of two screenshots differ.
e2e_top_differs() {
  local first=$1 second=$2 height=$3 width
  width=$(identify -format '%w' "$E2E_SHOTS/$first.png")
  [ "$(compare -metric AE -crop "${width}x${height}+0+0" "$E2E_SHOTS/$first.png" "$E2E_SHOTS/$second.png" null: 2>&1)" != "0" ]
}

# Whether the pixel at X Y of a screenshot is yellow (a main button's face).
e2e_is_yellow() {
  local r g b
  IFS=, read -r r g b <<<"$(e2e_pixel "$1" "$2" "$3")"
  [ "$r" -gt 200 ] && [ "$g" -gt 140 ] && [ "$b" -lt 110 ]
}

# Whether the region WxH+X+Y of two screenshots differs.
e2e_region_differs() {
  [ "$(compare -metric AE -crop "$3" "$E2E_SHOTS/$1.png" "$E2E_SHOTS/$2.png" null: 2>&1)" != "0" ]
}

# How many pixels two screenshots differ in.
e2e_pixels_apart() {
  { compare -metric AE "$E2E_SHOTS/$1.png" "$E2E_SHOTS/$2.png" null: 2>&1 || true; } | awk '{ printf "%d", $1 }'
}

# Waits until the window has changed from the screenshot BEFORE (none: from nothing) and then stays still for
# two shots in a row, at most SECONDS; the last shot is NAME. A blinking text cursor is too small to count.
E2E_CURSOR_PIXELS=60
e2e_wait_settled() {
  local name=$1 before=$2 seconds=$3 previous=".settling-$1"
  e2e_shot "$previous"
  for _ in $(seq $((seconds * 4))); do
    sleep 0.25
    e2e_shot "$name"
    if [ "$(e2e_pixels_apart "$previous" "$name")" -le "$E2E_CURSOR_PIXELS" ] &&
      { [ -z "$before" ] || [ "$(e2e_pixels_apart "$before" "$name")" -gt "$E2E_CURSOR_PIXELS" ]; }; then
      rm -f "$E2E_SHOTS/$previous.png"
      return 0
    fi
    cp "$E2E_SHOTS/$name.png" "$E2E_SHOTS/$previous.png"
  done
  e2e_fail "the window did not change from ${before:-nothing} and settle ($name.png)"
}

# A click into the text field at X Y, then TEXT typed key by key.
e2e_type_into() {
  e2e_click "$1" "$2"
  xdotool type --window "$E2E_WINDOW" --delay 20 "$3"
}

# Points the run at a build folder of its own whose local site starts with an empty gallery and outbox (the site
# keeps them beside its program); the program and its data stay those of the real build.
e2e_fresh_site() {
  local fresh=$E2E_SHOTS/site-build
  rm -rf "$fresh"
  mkdir -p "$fresh"
  ln "$E2E_BUILD/quillmoor-site" "$fresh/quillmoor-site" 2>/dev/null || cp "$E2E_BUILD/quillmoor-site" "$fresh/"
  ln -s "$E2E_BUILD/quillmoor" "$fresh/quillmoor"
  ln -s "$E2E_BUILD/data" "$fresh/data"
  E2E_BUILD=$fresh
}

# A click at X Y that must change the window; waits until it has settled into the shot NAME (from BEFORE).
e2e_click_settled() {
  e2e_click "$3" "$4"
  e2e_wait_settled "$1" "$2" 10
}

# A key press that must change the window; waits until it has settled into the shot NAME (from BEFORE).
e2e_key_settled() {
  e2e_key "$3"
  e2e_wait_settled "$1" "$2" 10
}

# Ends the program started last, with its local site, the way the system ends an application, and waits until
# it has gone.
e2e_stop_program() {
  local pid=${E2E_PIDS[-1]}
  kill -TERM -- "-$pid" 2>/dev/null || kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  unset 'E2E_PIDS[-1]'
  E2E_WINDOW=""
}

# Moves the pointer to X Y of the window without pressing (a roll-over).
e2e_hover() {
  xdotool mousemove --window "$E2E_WINDOW" --sync "$1" "$2"
}

# A real drag: press at X1 Y1, move in STEPS steps to X2 Y2, release there.
e2e_drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=$5 i
  xdotool mousemove --window "$E2E_WINDOW" --sync "$x1" "$y1" mousedown 1
  for i in $(seq "$steps"); do
    xdotool mousemove --window "$E2E_WINDOW" --sync $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
    sleep 0.03
  done
  xdotool mouseup 1
}

# Whether the pixel at X Y differs between two screenshots.
e2e_pixel_differs() {
  [ "$(e2e_pixel "$1" "$3" "$4")" != "$(e2e_pixel "$2" "$3" "$4")" ]
}

# Takes a screenshot of the whole virtual screen into NAME.png: windows laid over the program's (a web view, a
# file dialog) show in it.
e2e_shot_screen() {
  import -window root "$E2E_SHOTS/$1.png"
}

# Waits until a visible window whose name matches PATTERN appears, at most SECONDS, and prints its id. Each look
# is a fresh search: a waiting search can miss a window that was already mapped when it began.
e2e_wait_window() {
  local deadline=$((SECONDS + $2)) found
  while :; do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# Waits until no visible window whose name matches PATTERN is left, at most SECONDS.
e2e_wait_window_gone() {
  for _ in $(seq $(($2 * 4))); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.25
  done
  return 1
}

# Waits until FILE exists and no longer grows, at most SECONDS.
e2e_wait_file() {
  local file=$1 seconds=$2 size=-1
  for _ in $(seq $((seconds * 4))); do
    if [ -s "$file" ] && [ "$(stat -c %s "$file")" = "$size" ]; then return 0; fi
    [ -f "$file" ] && size=$(stat -c %s "$file")
    sleep 0.25
  done
  return 1
}

# Whether FILE decodes as a PNG picture; prints its size as WxH.
e2e_png_size() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || return 1
  identify -format '%wx%h' "$1" 2>/dev/null
}

# The colour of the pixel at X Y of a picture file, as "r,g,b".
e2e_file_pixel() {
  convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# The largest difference of one channel between two "r,g,b" colours.
e2e_colour_distance() {
  local r1 g1 b1 r2 g2 b2
  IFS=, read -r r1 g1 b1 <<<"$1"
  IFS=, read -r r2 g2 b2 <<<"$2"
  printf '%s\n' $((r1 > r2 ? r1 - r2 : r2 - r1)) $((g1 > g2 ? g1 - g2 : g2 - g1)) $((b1 > b2 ? b1 - b2 : b2 - b1)) |
    sort -n | tail -n1
}

# Runs the calling script (SCRIPT, with its ARGUMENTS) again in a network of its own where the machine allows
# it, so its local site on the fixed port never meets another run's or the user's own; elsewhere the port must
# be free. Call it before anything is started.
E2E_SITE_PORT=8765
e2e_private_network() {
  local script=$1
  shift
  if [ -z "${E2E_PRIVATE_NETWORK:-}" ] && unshare -n true 2>/dev/null; then
    exec env E2E_PRIVATE_NETWORK=1 unshare -n -- bash -c 'ip link set lo up && exec "$0" "$@"' "$script" "$@"
  fi
  if (exec 3<>"/dev/tcp/127.0.0.1/$E2E_SITE_PORT") 2>/dev/null; then
    e2e_fail "port $E2E_SITE_PORT is taken by another site; this run would talk to it"
  fi
}

# Waits until the pixel at X Y of the whole screen is within 16 of the colour "r,g,b" (or, with "apart", further
# from it), at most SECONDS; the screenshot is NAME.
e2e_wait_screen_colour() {
  local name=$1 x=$2 y=$3 colour=$4 seconds=$5 relation=${6:-near} distance
  for _ in $(seq $((seconds * 2))); do
    e2e_shot_screen "$name"
    distance=$(e2e_colour_distance "$(e2e_pixel "$name" "$x" "$y")" "$colour")
    if [ "$relation" = near ]; then [ "$distance" -le 16 ] && return 0; else [ "$distance" -gt 16 ] && return 0; fi
    sleep 0.5
  done
  return 1
}

# Waits for the start screen: the window drawn (01-loading), the new-avatar button's face at X Y yellow, then still
# (02-start).
e2e_wait_start_screen() {
  e2e_wait_drawn 01-loading 20
  e2e_wait_yellow 02-start "$1" "$2" 60
  e2e_wait_settled 02-start "" 10
}

# Opens the sign-in dialog by the start screen's gallery button at X Y (03-login) and fills in the demo account,
# user name at USER_X USER_Y, password QM_SITE_DEMO_PASSWORD at PASSWORD_X PASSWORD_Y (04-login-filled).
e2e_fill_demo_sign_in() {
  e2e_click_settled 03-login 02-start "$1" "$2"
  e2e_type_into "$3" "$4" demo
  e2e_type_into "$5" "$6" "$QM_SITE_DEMO_PASSWORD"
  e2e_wait_settled 04-login-filled 03-login 5
}

# From the start screen: the new-avatar button at X Y, the builder once the next-page arrow's face at ARROW_X ARROW_Y
# is yellow (07-builder), the skin page by its key (08-skin-page), the skin tone tile at TILE_X TILE_Y worn
# (09-dressed).
e2e_new_avatar_dressed() {
  e2e_click "$1" "$2"
  e2e_wait_yellow 07-builder "$3" "$4" 10
  e2e_wait_settled 07-builder "" 10
  e2e_key s
  e2e_wait_settled 08-skin-page 07-builder 5
  e2e_click_settled 09-dressed 08-skin-page "$5" "$6"
}

# Starts the program of ENVIRONMENT against a local site of its own with an empty gallery, waits for the start
# screen (its new-avatar button's face at NEW_X NEW_FACE_Y) and signs in with the demo account from the gallery
# button at GALLERY_X GALLERY_Y (the login's user name, password and sign-in places follow), which opens the empty
# gallery (05-empty-gallery).
e2e_start_signed_in() {
  local environment=$1 new_x=$2 new_face_y=$3
  e2e_fresh_site
  e2e_start_screen
  QM_SITE_DEMO_PASSWORD=${QM_SITE_DEMO_PASSWORD:-e2e-$RANDOM$RANDOM} && export QM_SITE_DEMO_PASSWORD
  e2e_start_program "--browser=$environment"
  e2e_wait_start_screen "$new_x" "$new_face_y"
  e2e_fill_demo_sign_in "$4" "$5" "$6" "$7" "$8" "$9"
  e2e_click_settled 05-empty-gallery 04-login-filled "${10}" "${11}"
}

# From the dressed avatar (09-dressed): the top bar's save at X Y (10-save-share), the menu's save at MENU_X MENU_Y
# (11-save-dialog), NAME typed into the name field at NAME_X NAME_Y (12-save-named) and stored by the dialog's save
# at STORE_X STORE_Y (13-saved).
e2e_save_named() {
  e2e_click_settled 10-save-share 09-dressed "$1" "$2"
  e2e_click_settled 11-save-dialog 10-save-share "$3" "$4"
  e2e_type_into "$5" "$6" "$7"
  e2e_wait_settled 12-save-named 11-save-dialog 5
  e2e_click_settled 13-saved 12-save-named "$8" "$9"
}
