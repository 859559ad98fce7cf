#!/usr/bin/env bash
# The builder as its users meet it: started with scripts/run in a window of a virtual screen, driven by real
# input events, a screenshot at each step (kept in the build's e2e-screenshots folder): a new avatar, the open
# chapter menu, a chapter chosen (on the phones also from a menu tapped open right after a page change), the
# colour screen (a piece of clothing picked and recoloured by a drag over the palette), back in the builder with
# the new colour, undo bringing the old one back, and on "flagShip" the compositor opened and closed on the save
# and share page with the toolbar's hidden undo out of reach there, and the help overlay opened from the top bar
# and closed by a click.
# Usage: builder.sh [flagShip|mobileSite|mobileApp]
source "$(dirname "$0")/e2e-lib.sh"
e2e_private_network "$0" "$@"

environment=${1:-flagShip}
# Places on the stage: the start screen's new-avatar button and a point of its yellow face, the builder's
# next-page arrow and a point of its yellow face, the chapter menu's button, its "TOPS" entry once open, the
# colour screen's opener (the palette icon on "flagShip", the toolbar's colour button elsewhere), a point of
# the shirt on the enlarged avatar, a stroke over the palette, the button that closes the colour screen, the
# point of the shirt on the builder's avatar, the undo button, and on "flagShip" the top bar's save, the save
# and share menu's wallpaper entry, the compositor's back button and the help button.
case "$environment" in
  flagShip)
    new_x=495 new_y=475 new_face_y=466 next_x=936 next_y=348 face_y=330
    menu_x=100 menu_y=28 tops_x=100 tops_y=159
    colour_x=120 colour_y=475 shirt_x=297 shirt_y=400 palette_from="840 260" palette_to="640 260"
    done_x=742 done_y=531 builder_shirt_x=495 builder_shirt_y=380 undo_x=50 undo_y=95
    save_x=238 save_y=32 wallpaper_x=720 wallpaper_y=335 back_x=935 back_y=79
    help_x=734 help_y=30
    ;;
  mobileSite | mobileApp)
    new_x=240 new_y=617 new_face_y=607 next_x=437 next_y=160 face_y=144
    menu_x=120 menu_y=30 tops_x=240 tops_y=303
    colour_x=430 colour_y=770 shirt_x=240 shirt_y=400 palette_from="160 620" palette_to="320 620"
    done_x=240 done_y=28 builder_shirt_x=240 builder_shirt_y=420 undo_x=50 undo_y=770
    save_x="" save_y="" wallpaper_x="" wallpaper_y="" back_x="" back_y=""
    help_x="" help_y=""
    # The device version dresses its avatars with the smaller pictures of its bundles.
    if [ "$environment" = mobileApp ]; then
      shirt_y=330 builder_shirt_y=470
    fi
    ;;
  *) e2e_fail "unknown environment $environment" ;;
esac

e2e_start_screen
e2e_start_program "--browser=$environment"
e2e_wait_drawn 01-loading 20
e2e_wait_yellow 02-start "$new_x" "$new_face_y" 40

# A new avatar: the builder shows with its arrows.
e2e_click "$new_x" "$new_y"
e2e_wait_yellow 03-builder "$next_x" "$face_y" 10
sleep 1.5
e2e_shot 03-builder

# The chapter menu: rolled over on "flagShip", tapped elsewhere.
if [ "$environment" = flagShip ]; then
  e2e_hover "$menu_x" "$menu_y"
else
  e2e_click "$menu_x" "$menu_y"
fi
sleep 1
e2e_shot 04-chapter-menu
e2e_region_differs 03-builder 04-chapter-menu 300x300+0+40 || e2e_fail "the chapter menu did not open"

# Choosing "TOPS" moves to that page, which dresses the avatar in the centred shirt.
e2e_click "$tops_x" "$tops_y"
e2e_hover 10 590
e2e_wait_settled 05-tops 04-chapter-menu 10
e2e_top_differs 03-builder 05-tops 100 || e2e_fail "choosing a chapter did not change the page"

# On the phones the menu tapped open at once after a page change (the next page by its key) still takes a
# choice: "TOPS" again.
if [ "$environment" != flagShip ]; then
  e2e_key s
  e2e_click "$menu_x" "$menu_y"
  sleep 1
  e2e_shot 05-menu-right-after-a-page-change
  e2e_click "$tops_x" "$tops_y"
  e2e_hover 10 590
  sleep 2
  e2e_wait_settled 05-tops-again 05-menu-right-after-a-page-change 10
  ! e2e_top_differs 05-tops 05-tops-again 100 || e2e_fail "the menu opened right after a page change ignored its entry"
fi

# The colour screen, with the shirt picked and recoloured by a stroke over the palette.
e2e_click "$colour_x" "$colour_y"
e2e_wait_settled 06-colour-screen 05-tops 10
e2e_click "$shirt_x" "$shirt_y"
sleep 0.3
e2e_shot 07-shirt-picked
read -r from_x from_y <<<"$palette_from"
read -r to_x to_y <<<"$palette_to"
e2e_drag "$from_x" "$from_y" "$to_x" "$to_y" 10
sleep 0.3
e2e_shot 08-recoloured
e2e_pixel_differs 07-shirt-picked 08-recoloured "$shirt_x" "$shirt_y" || e2e_fail "the drag did not recolour the shirt"

# Back in the builder the avatar keeps the new colour.
e2e_click "$done_x" "$done_y"
e2e_wait_settled 09-back-in-builder 08-recoloured 10
e2e_pixel_differs 05-tops 09-back-in-builder "$builder_shirt_x" "$builder_shirt_y" ||
  e2e_fail "the builder's avatar lost the new colour"

# Undo brings the old colour back.
e2e_click "$undo_x" "$undo_y"
e2e_wait_settled 10-undone 09-back-in-builder 10
[ "$(e2e_pixel 10-undone "$builder_shirt_x" "$builder_shirt_y")" = "$(e2e_pixel 05-tops "$builder_shirt_x" "$builder_shirt_y")" ] ||
  e2e_fail "undo did not bring the old colour back"

# On "flagShip" the compositor opens from the save and share page; back from it, the toolbar stays hidden there
# and a click where its undo button would be changes nothing.
if [ -n "$save_x" ]; then
  e2e_click_settled 11-save-share 10-undone "$save_x" "$save_y"
  e2e_click_settled 12-compositor 11-save-share "$wallpaper_x" "$wallpaper_y"
  e2e_click_settled 13-back-on-save-share 12-compositor "$back_x" "$back_y"
  e2e_click "$undo_x" "$undo_y"
  sleep 2
  e2e_shot 14-hidden-undo-clicked
  [ "$(e2e_pixels_apart 13-back-on-save-share 14-hidden-undo-clicked)" -le "$E2E_CURSOR_PIXELS" ] ||
    e2e_fail "the toolbar's hidden undo took a click on the save and share page"
fi

# On "flagShip" the help overlay: opened from the top bar, closed by any click.
if [ -n "$help_x" ]; then
  e2e_click "$help_x" "$help_y"
  sleep 1
  e2e_shot 15-help
  e2e_region_differs 14-hidden-undo-clicked 15-help 400x300+295+150 || e2e_fail "the help overlay did not open"
  e2e_click 495 300
  sleep 1
  e2e_shot 16-help-closed
  e2e_region_differs 15-help 16-help-closed 400x300+295+150 || e2e_fail "a click did not close the help overlay"
fi
echo "e2e: builder ok on $environment, screenshots in $E2E_SHOTS"
