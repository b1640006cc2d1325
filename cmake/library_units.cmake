# The library's unity units (CMakeLists.txt): each swatter_unit() names a unit
# and its files, one a line, from the source root. A unit's name starts with
# its kind (lib_engine, lib_game, lib_plain, json, json_plain).
# A file's unit changes only when this listing is edited;
# tools/library_units.py --place puts new files in units and --regroup
# rewrites the listing from the includes.

# ----------------------------------------------------------------------------
# Engine files that use the object model (src/platform/).

# src/platform/ads/, src/platform/anim/, src/platform/app/
swatter_unit(lib_engine_0
  src/platform/ads/ad_sdk.cpp
  src/platform/ads/stand_in_ads.cpp
  src/platform/anim/image_animation.cpp
  src/platform/anim/skeleton_animation.cpp
  src/platform/app/application.cpp
  src/platform/app/engine.cpp
  src/platform/app/log_line.cpp
)

# src/platform/audio/, src/platform/console/, src/platform/object/
swatter_unit(lib_engine_1
  src/platform/audio/audio_clip.cpp
  src/platform/audio/audio_source.cpp
  src/platform/console/console_input_commands.cpp
  src/platform/console/run_game.cpp
  src/platform/object/class_info.cpp
  src/platform/object/component.cpp
)

# src/platform/object/, src/platform/players/, src/platform/render/
swatter_unit(lib_engine_2
  src/platform/object/game_object.cpp
  src/platform/object/rect_transform.cpp
  src/platform/object/routine.cpp
  src/platform/object/scheduler.cpp
  src/platform/object/world.cpp
  src/platform/players/leaderboard_screen.cpp
  src/platform/render/sprite.cpp
)

# src/platform/ui/
swatter_unit(lib_engine_3
  src/platform/ui/graphic.cpp
  src/platform/ui/grid_layout.cpp
  src/platform/ui/image.cpp
  src/platform/ui/layout_group.cpp
  src/platform/ui/scroll_view.cpp
  src/platform/ui/text.cpp
)

# ----------------------------------------------------------------------------
# Game files that use the object model.

# src/ads/, src/core/
swatter_unit(lib_game_0
  src/ads/ads_test_driver.cpp
  src/ads/tav_admob.cpp
  src/ads/tav_ads_manager.cpp
  src/ads/tav_applovin.cpp
  src/core/ads_manager.cpp
  src/core/control_audio.cpp
  src/core/control_data.cpp
  src/core/control_games.cpp
)

# src/effects/
swatter_unit(lib_game_1
  src/effects/eff_color_ping_pong.cpp
  src/effects/eff_count_up.cpp
  src/effects/eff_dialog.cpp
  src/effects/eff_dialog0.cpp
  src/effects/eff_img_color.cpp
  src/effects/eff_move_rt.cpp
  src/effects/eff_rotated_rt.cpp
  src/effects/eff_rt_scale.cpp
)

# src/effects/
swatter_unit(lib_game_2
  src/effects/eff_scene_appear.cpp
  src/effects/eff_twink_img.cpp
  src/effects/eff_twink_text.cpp
  src/effects/eff_twinkle.cpp
  src/effects/par_faller.cpp
  src/effects/par_img_item.cpp
  src/effects/par_move_pos.cpp
)

# src/effects/
swatter_unit(lib_game_3
  src/effects/par_rain_number.cpp
  src/effects/ui_par_color.cpp
  src/effects/ui_par_color0.cpp
  src/effects/ui_par_image.cpp
  src/effects/ui_par_img0.cpp
  src/effects/ui_par_img_fill.cpp
  src/effects/ui_par_placed.cpp
  src/effects/ui_par_text.cpp
)

# src/effects/, src/field/
swatter_unit(lib_game_4
  src/effects/ui_par_tile_perfect.cpp
  src/effects/ui_par_timed.cpp
  src/field/field_objects.cpp
  src/field/game_coin_text.cpp
  src/field/game_grid_tile.cpp
  src/field/game_header.cpp
  src/field/game_level.cpp
)

# src/field/
swatter_unit(lib_game_5
  src/field/game_level_script.cpp
  src/field/game_level_taps.cpp
  src/field/game_play.cpp
  src/field/game_score.cpp
  src/field/game_tile_line.cpp
  src/field/game_tile_tutorial.cpp
  src/field/game_vibrate.cpp
  src/field/grow_fade.cpp
)

# src/field/
swatter_unit(lib_game_6
  src/field/header_thunder.cpp
  src/field/items.cpp
  src/field/marks.cpp
  src/field/menu_bug.cpp
  src/field/mission_tab.cpp
  src/field/object_combo.cpp
  src/field/object_glass.cpp
)

# src/field/, src/screens/
swatter_unit(lib_game_7
  src/field/object_item.cpp
  src/field/object_move.cpp
  src/field/placed_object.cpp
  src/screens/contro_gp.cpp
  src/screens/control_notify.cpp
  src/screens/control_scene.cpp
  src/screens/game_outoflife.cpp
  src/screens/game_pause.cpp
)

# src/screens/
swatter_unit(lib_game_8
  src/screens/game_shop.cpp
  src/screens/gameover.cpp
  src/screens/menu_age.cpp
  src/screens/rewarded_ads.cpp
  src/screens/scene_level.cpp
  src/screens/scene_menu.cpp
  src/screens/screen_requests.cpp
)

# ----------------------------------------------------------------------------
# Files that reach no object-model header, which object-model changes leave alone.

# src/ads/, src/core/, src/effects/, src/field/
swatter_unit(lib_plain_0
  src/ads/remote_ad_config.cpp
  src/core/object_groups.cpp
  src/effects/eff_tween.cpp
  src/effects/par_draws.cpp
  src/field/bezier.cpp
  src/field/endless_bands.cpp
  src/field/level_script.cpp
)

# src/platform/ads/, src/platform/app/, src/platform/, src/platform/console/, src/platform/desktop/
swatter_unit(lib_plain_1
  src/platform/ads/max_sdk.cpp
  src/platform/ads/mobile_ads.cpp
  src/platform/app/frame_pacer.cpp
  src/platform/app/options.cpp
  src/platform/assets.cpp
  src/platform/canvas.cpp
  src/platform/console/line_source.cpp
  src/platform/desktop/alsa_messages.cpp
)

# src/platform/desktop/, src/platform/input/
swatter_unit(lib_plain_2
  src/platform/desktop/curl_library.cpp
  src/platform/desktop/curl_web_client.cpp
  src/platform/desktop/sdl_audio.cpp
  src/platform/desktop/sdl_backend.cpp
  src/platform/desktop/sdl_events.cpp
  src/platform/desktop/sdl_renderer.cpp
  src/platform/desktop/sdl_scaled_copies.cpp
  src/platform/input/input.cpp
)

# src/platform/, src/platform/players/, src/platform/render/, src/platform/store/, src/platform/time/
swatter_unit(lib_plain_3
  src/platform/log.cpp
  src/platform/players/local_players.cpp
  src/platform/random.cpp
  src/platform/render/picture_file.cpp
  src/platform/render/picture_pixels.cpp
  src/platform/render/render_context.cpp
  src/platform/store/store_file.cpp
  src/platform/time/time.cpp
)

# src/platform/tween/, src/platform/ui/, src/platform/web/, src/screens/
swatter_unit(lib_plain_4
  src/platform/tween/easing.cpp
  src/platform/ui/camera.cpp
  src/platform/ui/rich_text.cpp
  src/platform/ui/text_drawer.cpp
  src/platform/web/web_request.cpp
  src/screens/store_pages.cpp
)

# src/platform/app/
swatter_unit(lib_plain_5
  src/platform/app/frame_time_log.cpp
)

# src/platform/scene/
swatter_unit(lib_plain_6
  src/platform/scene/picture_decoder.cpp
)

# src/platform/browser/
swatter_unit(lib_plain_7
  src/platform/browser/browser_backend.cpp
  src/platform/browser/fetch_web_client.cpp
  src/platform/browser/no_alsa.cpp
)

# src/platform/desktop/
swatter_unit(lib_plain_8
  src/platform/desktop/sdl_session.cpp
)

# src/platform/console/
swatter_unit(lib_plain_9
  src/platform/console/page_console.cpp
)

# src/platform/render/
swatter_unit(lib_plain_10
  src/platform/render/pixel_quad.cpp
)

# ----------------------------------------------------------------------------
# Files that reach the JSON library and the object model.

# src/ads/, src/platform/ads/, src/platform/console/, src/platform/object/, src/platform/scene/, src/platform/tween/, src/platform/ui/
swatter_unit(json
  src/ads/ads_id.cpp
  src/platform/ads/house_ad.cpp
  src/platform/console/console.cpp
  src/platform/console/console_commands.cpp
  src/platform/console/console_measure_commands.cpp
  src/platform/console/object_path.cpp
  src/platform/object/invoke.cpp
  src/platform/object/type_ops.cpp
  src/platform/scene/object_builder.cpp
  src/platform/scene/picture_preparer.cpp
  src/platform/scene/prefab.cpp
  src/platform/scene/scene_manager.cpp
  src/platform/tween/tween.cpp
  src/platform/ui/button.cpp
  src/platform/ui/key_buttons.cpp
  src/platform/ui/pointer_events.cpp
)

# ----------------------------------------------------------------------------
# Files that reach the JSON library but no object-model header.

# src/ads/, src/platform/, src/platform/players/, src/platform/store/
swatter_unit(json_plain
  src/ads/ads_server.cpp
  src/platform/json.cpp
  src/platform/players/board_file.cpp
  src/platform/store/store.cpp
)
