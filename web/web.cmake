# The browser build (configured with emcmake by tools/web): the libraries come from
# tools/web-libs instead of the system, under the names the native build finds them by.
set(WEB_LIBS "${CMAKE_BINARY_DIR}/libs/prefix" CACHE PATH "where tools/web-libs installed the libraries")
if(NOT EXISTS "${WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "no libraries in ${WEB_LIBS}: run tools/web-libs first")
endif()

# The store's writers are threads; exceptions are caught where the game reports errors.
add_compile_options(-pthread -fexceptions -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-pthread -fexceptions -Wno-pthreads-mem-growth)
# The toolchain's C++ library keeps coroutines under std::experimental.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/include")

function(web_library name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${WEB_LIBS}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${WEB_LIBS}/include;${WEB_LIBS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
web_library(SDL2::SDL2 libSDL2.a)
web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
web_library(web_freetype libfreetype.a)
web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "SDL2::SDL2;web_freetype")
web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
web_library(box2d::box2d libbox2d.a)
web_library(SQLite::SQLite3 libsqlite3.a)
foreach(name nlohmann_json::nlohmann_json CLI11::CLI11 Threads::Threads)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${WEB_LIBS}/include")
endforeach()

# Scenes and sprites are packed into the page's file system here, and the font where the
# desktop finds it.
set(DRIFTWELL_DATA_ROOT /driftwell)

# How every page of this build is linked. Release carries no names section (the debug names were
# most of the download). Linked for size (-Os) the wasm was only 1 % smaller and its slower frames
# a little slower, so it stays at the build's -O3.
function(driftwell_web_link target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=0 -sFULL_ES2=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sPTHREAD_POOL_SIZE=4 -sTOTAL_STACK=1048576 -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker
    -sEXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency','callMain']
    # SDL's audio calls these from JavaScript; in a file, as a command line mangles their "$".
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_functions.json"
    -lidbfs.js -sMINIFY_HTML=0)
endfunction()

# Our own page around the canvas, the offline copy's service worker and the compressed files,
# made in the folder of `target` once it is linked (web/finish_page.mjs).
function(driftwell_finish_page target name)
  set(web "${CMAKE_SOURCE_DIR}/web")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND node "${web}/finish_page.mjs" "${web}" "$<TARGET_FILE_DIR:${target}>"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${target} "${web}/finish_page.mjs" "${web}/index.html" "${web}/page.js" "${web}/sw.js"
      "${web}/manifest.webmanifest" "${web}/icons/icon-192.png" "${web}/icons/icon-512.png"
    COMMENT "Finishing the page in $<TARGET_FILE_DIR:${target}>")
  add_custom_target(${name} ALL DEPENDS "${stamp}")
endfunction()

# The page: the game, its packed files and our own page around the canvas.
function(driftwell_web_page target)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  driftwell_web_link(${target})
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/driftwell/scenes"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/driftwell/assets"
    "SHELL:--preload-file ${font}@${font}")
  driftwell_finish_page(${target} driftwell_page)
endfunction()

# The benchmark's floor: a page that only opens SDL's window and draws one colour, linked and
# served as the game is, in a folder of its own.
function(driftwell_web_floor)
  add_executable(driftwell_floor "${CMAKE_SOURCE_DIR}/bench/web/floor.cpp")
  target_link_libraries(driftwell_floor PRIVATE SDL2::SDL2)
  set_target_properties(driftwell_floor PROPERTIES OUTPUT_NAME driftwell
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/floor")
  driftwell_web_link(driftwell_floor)
  # The game's page reads a packed file system; the floor's holds one small file.
  target_link_options(driftwell_floor PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest@/floor/manifest.webmanifest")
  driftwell_finish_page(driftwell_floor driftwell_floor_page)
endfunction()
