# The browser build (Emscripten): the SDL libraries built by tools/web/libs.sh
# (found through CMAKE_FIND_ROOT_PATH), the header-only libraries from the
# machine's /usr/include, and how the game is linked into a page.

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)

# JSON and easing are headers only. Their folders are linked into the build
# folder one by one, so the machine's other headers stay out of Emscripten's way.
set(swatter_web_include ${CMAKE_BINARY_DIR}/web_include)
foreach(folder nlohmann tweeny)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing (tools/setup.sh installs it)")
  endif()
  file(MAKE_DIRECTORY ${swatter_web_include})
  file(CREATE_LINK /usr/include/${folder} ${swatter_web_include}/${folder} SYMBOLIC)
endforeach()
add_library(swatter_web_headers INTERFACE)
target_include_directories(swatter_web_headers SYSTEM INTERFACE ${swatter_web_include})

# libc++ 13 keeps coroutines under std::experimental (platform/std_compat.h),
# which clang 14 warns of at every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(SWATTER_PLATFORM_LIBS
  SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static
  swatter_web_headers)

# The shared SDL drawing, sound and events of the desktop folder, which the
# browser backend uses as they are.
set(SWATTER_BROWSER_SHARED_SOURCES
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/sdl_audio.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/sdl_events.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/sdl_renderer.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/sdl_scaled_copies.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/sdl_session.cpp)

# The game as a page: swatter.js, swatter.wasm, swatter.data (the assets
# folder as /assets) beside our own index.html.
function(swatter_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0
    # SDL's audio needs JS helpers that Emscripten leaves out unless asked; read
    # from a file, as a $ on the link line does not survive CMake's makefiles.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/sdl_audio_funcs.txt
    # The saves folder in IndexedDB (src/platform/browser/saves.js).
    -lidbfs.js
    # Web requests through the browser's fetch (browser/fetch_web_client.h).
    -sFETCH=1
    -sFETCH_SUPPORT_INDEXEDDB=0
    # The page's script reaches the console (console/page_console.h).
    -sEXPORTED_RUNTIME_METHODS=ccall
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/browser/saves.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  # The data file is packed at link time: a changed asset links again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets}
    ${CMAKE_SOURCE_DIR}/src/platform/browser/saves.js)
  configure_file(${CMAKE_SOURCE_DIR}/tools/web/page/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
endfunction()
