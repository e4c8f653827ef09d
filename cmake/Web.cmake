# The browser build (emscripten, WebGL2). Included by the top CMakeLists when EMSCRIPTEN is set.

# The native libraries' users; the browser build has its own web/ files for them.
set(SPINWARD_NATIVE_ONLY_SOURCES
    ${CMAKE_SOURCE_DIR}/src/engine/storage/SqliteStore.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/text/Unicode.cpp
    ${CMAKE_SOURCE_DIR}/src/game/save/SaveCommand.cpp)

# nlohmann json and stb are header-only system libraries: only their own folders are exposed, so
# no native C library header gets into the browser build.
set(web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(lib nlohmann stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "The browser build needs /usr/include/${lib} (scripts/deps.sh installs it)")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${web_include}/${lib} SYMBOLIC)
endforeach()
add_library(spinward_web_headers INTERFACE)
target_include_directories(spinward_web_headers SYSTEM INTERFACE ${web_include})

set(SPINWARD_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# The page: spinward.js/.wasm/.data beside our own index.html, manifest, service worker and icons.
function(spinward_web_page)
  file(GLOB_RECURSE web_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
  # WebGL2 runs the desktop's GLSL ES 3.00 backend unchanged.
  add_executable(spinward_web ${web_srcs} ${CMAKE_SOURCE_DIR}/src/platform/desktop/GlRenderBackend.cpp)
  set_target_properties(spinward_web PROPERTIES OUTPUT_NAME spinward SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
  target_link_libraries(spinward_web PRIVATE spinward_game spinward_warnings)
  # The script halves of the browser backends sit beside them in web/ folders.
  file(GLOB_RECURSE js_libraries CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*/web/*.js
       ${CMAKE_SOURCE_DIR}/src/*/*/web/*.js)
  foreach(js ${js_libraries})
    target_link_options(spinward_web PRIVATE "SHELL:--js-library ${js}")
  endforeach()
  set(SPINWARD_WEB_JS_LIBRARIES ${js_libraries} PARENT_SCOPE)
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
  # The page's own files are copied after the link: an edit of one relinks, so the page has it.
  file(GLOB_RECURSE shell_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  set_property(TARGET spinward_web APPEND PROPERTY LINK_DEPENDS ${data_files} ${SPINWARD_WEB_FONT} ${js_libraries}
               ${shell_files})
  target_link_options(spinward_web PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${SPINWARD_WEB_FONT}@${SPINWARD_WEB_FONT}"
    "$<$<CONFIG:Release,MinSizeRel>:-Os>")
  # The service worker caches under a name made from the files it serves: a new build, a new cache.
  add_custom_command(TARGET spinward_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DPAGE=${CMAKE_BINARY_DIR}/page
            -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
    VERBATIM)
endfunction()

# The text tests run on the browser build's text services (the JS engine's Unicode tables), under
# Node, so names come out as the native build's utf8proc gives them. GoogleTest from its sources.
function(spinward_web_text_tests)
  if(NOT SPINWARD_TESTS)
    return()
  endif()
  set(gtest /usr/src/googletest/googletest)
  if(NOT EXISTS ${gtest}/src/gtest-all.cc)
    message(STATUS "No GoogleTest sources in ${gtest}: the browser build's text tests are not built")
    return()
  endif()
  add_executable(tests_web_text ${CMAKE_SOURCE_DIR}/tests/engine/text/UnicodeTest.cpp
                 ${CMAKE_SOURCE_DIR}/tests/game/meta/NameTest.cpp ${gtest}/src/gtest-all.cc ${gtest}/src/gtest_main.cc)
  target_include_directories(tests_web_text SYSTEM PRIVATE ${gtest}/include ${gtest})
  target_link_libraries(tests_web_text PRIVATE spinward_game)
  # One file: this emscripten fetches a separate wasm with Node 18+'s fetch, which takes no paths.
  target_link_options(tests_web_text PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1)
  foreach(js ${SPINWARD_WEB_JS_LIBRARIES})
    target_link_options(tests_web_text PRIVATE "SHELL:--js-library ${js}")
  endforeach()
endfunction()
