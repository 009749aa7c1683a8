# The browser build's libraries: built once for WebAssembly from Debian's source packages by
# tools/web/build-libs and kept under build/wasm-libs, then offered under the same target names the
# desktop build gets from pkg-config, so the engine's CMakeLists does not tell the two apart.
# Two builds of the game share them: one with threads for cross-origin isolated pages (the web
# preset), one without for any static host (web-single, whose libraries sit in build/wasm-libs/single).
option(MORVIL_WEB_THREADS "build the browser game with threads (needs a cross-origin isolated page)" ON)
set(MORVIL_WEB_LIBS "${CMAKE_SOURCE_DIR}/build/wasm-libs" CACHE PATH "folder of the WebAssembly libraries")
if(DEFINED ENV{MORVIL_JOBS})
  set(web_jobs_default "-j$ENV{MORVIL_JOBS}")
else()
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  set(web_jobs_default "-j${cores}")
endif()
set(MORVIL_WEB_JOBS "${web_jobs_default}" CACHE STRING "parallel jobs for building the WebAssembly libraries")

if(MORVIL_WEB_THREADS)
  set(web_libs ${MORVIL_WEB_LIBS})
  set(web_libs_variant)
else()
  set(web_libs ${MORVIL_WEB_LIBS}/single)
  set(web_libs_variant --no-threads)
endif()
execute_process(
  COMMAND ${CMAKE_SOURCE_DIR}/tools/web/build-libs ${MORVIL_WEB_LIBS} ${MORVIL_WEB_JOBS} ${web_libs_variant}
  RESULT_VARIABLE libs_result)
if(NOT libs_result EQUAL 0)
  message(FATAL_ERROR "building the WebAssembly libraries failed (tools/web/build-libs)")
endif()

# Compiled as the libraries are: with threads the service stand-ins report from threads of their own.
if(MORVIL_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()

function(morvil_web_import name)
  cmake_parse_arguments(arg "" "" "LIBS;OPTIONS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${arg_LIBS})
    list(APPEND libs ${web_libs}/lib/lib${lib}.a)
  endforeach()
  target_link_libraries(${name} INTERFACE ${libs} ${arg_OPTIONS})
  target_include_directories(${name} SYSTEM INTERFACE ${web_libs}/include ${arg_INCLUDES})
endfunction()

# Link order: each library before the ones it uses.
morvil_web_import(PkgConfig::SDL2
  LIBS SDL2_mixer SDL2_image SDL2_ttf freetype SDL2
  INCLUDES ${web_libs}/include/SDL2)
morvil_web_import(PkgConfig::GLES OPTIONS -sMAX_WEBGL_VERSION=1 -sFULL_ES2=0)
morvil_web_import(PkgConfig::SQLITE LIBS sqlite3)
morvil_web_import(PkgConfig::PUGIXML LIBS pugixml)
morvil_web_import(ZLIB::ZLIB LIBS z)

# Header-only libraries were copied into the prefix; the host's /usr/include must never be searched.
include_directories(SYSTEM ${web_libs}/include)
