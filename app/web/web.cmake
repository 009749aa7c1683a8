# The browser build: the game as WebAssembly with its page, and the data split into one package of
# shared files and one per image set, so a screen downloads only the set it uses. All of it goes to
# ${CMAKE_BINARY_DIR}/site, which scripts/web serves. The web-single preset builds the game once more
# without threads (morvil-single.js) into the same site, for pages that are not cross-origin isolated.
set(MORVIL_WEB_SITE "${CMAKE_SOURCE_DIR}/build/web/site" CACHE PATH "folder of the browser build's site")
if(MORVIL_WEB_THREADS)
  set(site ${CMAKE_BINARY_DIR}/site)
else()
  set(site ${MORVIL_WEB_SITE})
endif()
set(web ${CMAKE_CURRENT_SOURCE_DIR}/web)

# EM_ASM blocks name their arguments $0, $1, ...; rapidjson's iterator comparisons and the
# screens' init() overloads trip warnings of clang's
# that GCC does not have; the desktop build keeps its own warnings.
target_compile_options(morvil_options INTERFACE -Wno-dollar-in-identifier-extension -Wno-ambiguous-reversed-operator
  -Wno-overloaded-virtual)

add_executable(morvil web_main.cpp)
target_link_libraries(morvil PRIVATE morvil_game)
set_target_properties(morvil PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX ".js")
target_link_options(morvil PRIVATE
  -O2
  -sENVIRONMENT=web,worker
  -sINITIAL_MEMORY=67108864
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXIT_RUNTIME=0
  --js-library ${web}/library_morvil.js
  --pre-js ${web}/morvil-pre.js)
if(MORVIL_WEB_THREADS)
  # The ad and purchase stand-ins keep up to five threads at once (loads, refills, a purchase, a
  # report) and the word list loads on one more; a report joined on the page's thread must find a
  # worker ready or it would wait forever (launch images therefore decode on the page's thread).
  target_link_options(morvil PRIVATE -sPTHREAD_POOL_SIZE=8)
else()
  set_target_properties(morvil PROPERTIES OUTPUT_NAME morvil-single)
endif()
set_property(TARGET morvil APPEND PROPERTY LINK_DEPENDS ${web}/morvil-pre.js ${web}/library_morvil.js)
if(NOT MORVIL_WEB_THREADS)
  return()
endif()

# Data packages. Paths in the game are under /res, as they are under the asset root on the desktop;
# the system font sits where the engine looks for it.
set(packager python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
if(NOT EMSCRIPTEN_ROOT_PATH)
  set(packager python3 /usr/share/emscripten/tools/file_packager.py)
endif()
set(system_font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
file(GLOB res_entries RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/*)
set(shared_args)
set(shared_files)
foreach(entry ${res_entries})
  if(NOT entry MATCHES "^res/[123]x$" AND NOT entry MATCHES "^res/meanings_")
    list(APPEND shared_args --preload ${entry}@/${entry})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${entry} ${CMAKE_SOURCE_DIR}/${entry}/*)
    list(APPEND shared_files ${files})
  endif()
endforeach()
add_custom_command(OUTPUT ${site}/data-shared.data ${site}/data-shared.js
  COMMAND ${packager} ${site}/data-shared.data ${shared_args} --preload ${system_font}@${system_font}
          --js-output=${site}/data-shared.js --no-node
  DEPENDS ${shared_files} ${system_font}
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "packing the shared data")
set(data_outputs ${site}/data-shared.data)
# The meanings of words (some MB, read only once a player asks what a word means) stay out of the
# shared data: the game downloads the file of its language from the site's res/ on first use
# (engine/platform/browser/asset_fetch_browser.cpp).
file(GLOB meanings RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/meanings_*)
foreach(file ${meanings})
  add_custom_command(OUTPUT ${site}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${file} ${site}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/${file})
  list(APPEND meanings_outputs ${site}/${file})
endforeach()
foreach(set 1x 2x 3x)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/${set}/*)
  add_custom_command(OUTPUT ${site}/data-${set}.data ${site}/data-${set}.js
    COMMAND ${packager} ${site}/data-${set}.data --preload res/${set}@/res/${set}
            --js-output=${site}/data-${set}.js --no-node
    DEPENDS ${files}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "packing the ${set} images")
  list(APPEND data_outputs ${site}/data-${set}.data)
endforeach()
add_custom_target(morvil_web_data ALL DEPENDS ${data_outputs} ${meanings_outputs})

# The page, its service worker, the web app manifest and icons, then build.json: every file of the
# site with its content hash, which names this version of the build. The step runs on every build,
# since the build without threads may have put new files into the site meanwhile.
file(GLOB web_icons CONFIGURE_DEPENDS ${web}/icons/*.png)
add_custom_target(morvil_site ALL
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/site.py --page ${web}/index.html
          --copy ${web}/loader.js ${web}/sw.js ${web}/manifest.webmanifest ${web_icons} -- ${site}
  COMMENT "writing the site's page and build.json")
add_dependencies(morvil_site morvil morvil_web_data)
