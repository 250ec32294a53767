# The browser build (emcmake cmake ...): the game and its engine layer for WebGL2, no tests.
# The header-only libraries come from the system's include folder through a folder of links
# to just them, so the toolchain's own C and C++ headers are the ones found.
# The game reports bad data through exceptions: they must be caught, not abort.
add_compile_options(-fexceptions)
# The toolchain's coroutines are the experimental ones (see platform/web/compat).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# C++20 headers that the toolchain's library lacks.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/compat)
set(SWITCHBACK_TESTS OFF CACHE BOOL "" FORCE)
set(SWITCHBACK_BENCH OFF CACHE BOOL "" FORCE)
set(SB_SYSTEM_HEADERS /usr/include CACHE PATH "Where nlohmann/, glm/ and stb/ are")
set(SB_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${SB_WEB_HEADERS})
foreach(dir nlohmann glm stb)
  if(NOT EXISTS ${SB_SYSTEM_HEADERS}/${dir})
    message(FATAL_ERROR "${SB_SYSTEM_HEADERS}/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK ${SB_SYSTEM_HEADERS}/${dir} ${SB_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()
foreach(target nlohmann_json::nlohmann_json glm::glm)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} INTERFACE ${SB_WEB_HEADERS})
endforeach()

# sb_web_page(TARGET): links TARGET as the page's script (TARGET.js, .wasm and .data, with
# the authored data and the font packed in the .data) into page/ beside index.html.
set(SB_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "The interface's font")
function(sb_web_page target)
  if(NOT EXISTS ${SB_FONT_FILE})
    message(FATAL_ERROR "${SB_FONT_FILE} is missing: run scripts/setup (fonts-dejavu-core)")
  endif()
  set(page ${CMAKE_SOURCE_DIR}/platform/web/page)
  set(out ${CMAKE_BINARY_DIR}/page)
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${out}
    LINK_DEPENDS "${page}/shell.js;${assets};${SB_FONT_FILE}")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_sb_state_json
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    -lidbfs.js -lopenal
    --pre-js ${page}/shell.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file *.md"
    "SHELL:--preload-file ${SB_FONT_FILE}@${SB_FONT_FILE}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page}/index.html ${out}/index.html)
endfunction()
