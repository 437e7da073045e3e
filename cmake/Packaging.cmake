# `cmake --install BUILD --prefix DIR` gives a game (and backend) that runs from DIR; `cpack -G DEB`
# in the build folder makes two Debian packages (installed under /usr): yorunagi, the game and its
# tools, and yorunagi-backend, the hosted backend. Install components: game and backend.
# Debian's layout for a game: the game and its tools in games/ (cmake/Modules.cmake). The
# menu entry, icons, metainfo, manual pages, copyright and changelog come from packaging/;
# scripts/check_packages.sh builds both packages and holds them to lintian and the desktop checks.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(YORUNAGI_RSVG_CONVERT rsvg-convert REQUIRED)  # librsvg2-bin
find_program(YORUNAGI_HELP2MAN help2man REQUIRED)
find_program(YORUNAGI_GZIP gzip REQUIRED)

set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
set(YORUNAGI_APP_ID example.yorunagi.Yorunagi)
set(YORUNAGI_GAME_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/yorunagi)
set(YORUNAGI_BACKEND_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/yorunagi-backend)

# The release date of the changelog's newest entry dates the manual pages, so a rebuild of the same
# release gives the same files.
file(STRINGS ${packaging_source}/changelog changelog_trailers REGEX "^ -- ")
list(GET changelog_trailers 0 newest_trailer)
string(REGEX REPLACE "^ -- .*>  " "" newest_release_date "${newest_trailer}")
execute_process(COMMAND date -u -d "${newest_release_date}" +%s OUTPUT_VARIABLE YORUNAGI_RELEASE_EPOCH
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

install(TARGETS yorunagi RUNTIME DESTINATION ${YORUNAGI_GAMES_INSTALL_DIR} COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${YORUNAGI_ASSETS_INSTALL_DIR} COMPONENT game)
install(DIRECTORY ${YORUNAGI_ICONS_DIR}/ DESTINATION ${YORUNAGI_ASSETS_INSTALL_DIR}/Icons COMPONENT game
        PATTERN ".inputs" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${YORUNAGI_GAME_DOCDIR} COMPONENT game)

# Menu entry and store metadata.
install(FILES ${packaging_source}/${YORUNAGI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(FILES ${packaging_source}/${YORUNAGI_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)

# The icon: the title emblem, its picture from the icon libraries (the pictures step copies it into
# YORUNAGI_ICONS_DIR) on its backing and frame, rasterised by rsvg-convert into the hicolor sizes.
# The libraries change only with package-lock.json.
set(icon_svg ${packaging_out}/icons/yorunagi.svg)
add_custom_command(OUTPUT ${icon_svg}
                   COMMAND Python3::Interpreter ${packaging_source}/make_icon.py
                           ${PROJECT_SOURCE_DIR}/assets/Sprites/catalog.json ${icon_svg} ${YORUNAGI_ICONS_DIR}
                   DEPENDS ${packaging_source}/make_icon.py ${PROJECT_SOURCE_DIR}/assets/Sprites/catalog.json
                           ${PROJECT_SOURCE_DIR}/package-lock.json yorunagi_icons
                   COMMENT "Application icon" VERBATIM)
set(packaging_files ${icon_svg})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256 512)
  set(icon_png ${packaging_out}/icons/${size}/yorunagi.png)
  add_custom_command(OUTPUT ${icon_png}
                     COMMAND ${YORUNAGI_RSVG_CONVERT} --width ${size} --height ${size} --output ${icon_png} ${icon_svg}
                     DEPENDS ${icon_svg} VERBATIM)
  list(APPEND packaging_files ${icon_png})
  install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT game)
endforeach()

# Manual pages from each program's --help (help2man), so they say what the program says. A sanitizer
# build's programs print the same help; their leak report at exit is not part of it.
function(yorunagi_manual_page target section component summary)
  set(include ${packaging_source}/man/${target}.h2m)
  if(EXISTS ${include}.in)
    configure_file(${include}.in ${packaging_out}/man/${target}.h2m @ONLY)
    set(include ${packaging_out}/man/${target}.h2m)
  endif()
  set(page ${packaging_out}/man/${target}.${section})
  add_custom_command(OUTPUT ${page}.gz
                     COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${YORUNAGI_RELEASE_EPOCH} SDL_VIDEODRIVER=dummy
                             SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
                             ${YORUNAGI_HELP2MAN} --no-info --section=${section} --version-string=${PROJECT_VERSION}
                             --name=${summary} --include=${include} --output=${page} $<TARGET_FILE:${target}>
                     COMMAND ${YORUNAGI_GZIP} --best --no-name --force ${page}
                     DEPENDS ${target} ${include} COMMENT "Manual page ${target}(${section})" VERBATIM)
  set(packaging_files ${packaging_files} ${page}.gz PARENT_SCOPE)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()
yorunagi_manual_page(yorunagi 6 game "single-player action role-playing game against yokai")
yorunagi_manual_page(yorunagi-save 6 game "read and write the game's encrypted save file")
yorunagi_manual_page(yorunagi-clips 6 game "synthesise the game's music and sound effects")
yorunagi_manual_page(yorunagi-sim 6 game "balance simulator running the game's bot")
yorunagi_manual_page(yorunagi-backend 1 backend "backend server of the Yorunagi game")

# Debian's copyright file (one for both packages, as one source makes them) and changelog.
set(changelog_gz ${packaging_out}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
                   COMMAND ${CMAKE_COMMAND} -E copy ${packaging_source}/changelog ${packaging_out}/changelog
                   COMMAND ${YORUNAGI_GZIP} --best --no-name --force ${packaging_out}/changelog
                   DEPENDS ${packaging_source}/changelog VERBATIM)
list(APPEND packaging_files ${changelog_gz})
foreach(pair IN ITEMS "game;${YORUNAGI_GAME_DOCDIR}" "backend;${YORUNAGI_BACKEND_DOCDIR}")
  list(GET pair 0 component)
  list(GET pair 1 docdir)
  install(FILES ${packaging_source}/copyright ${changelog_gz} DESTINATION ${docdir} COMPONENT ${component})
endforeach()
add_custom_target(yorunagi_packaging_files ALL DEPENDS ${packaging_files})

# The store screenshots the metainfo lists, taken by the game itself (for the web page, not packaged).
add_custom_target(screenshots COMMAND ${packaging_source}/screenshots.sh $<TARGET_FILE:yorunagi> ${packaging_out}/screenshots
                  DEPENDS yorunagi VERBATIM)

set(CPACK_PACKAGE_NAME yorunagi)
set(CPACK_PACKAGE_VENDOR "${YORUNAGI_COMPANY_NAME}")
set(CPACK_PACKAGE_CONTACT "Yorunagi developers <dev@yorunagi.example>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Both packages come from one source, as the changelog says.
set(CPACK_DEBIAN_PACKAGE_SOURCE yorunagi)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${YORUNAGI_WEB_PAGE_URL}")
# Installed programs carry no symbol tables (no debug package: the release build has no debug info).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# One package per component, so the game does not pull the server's libraries.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game backend)
# The shared libraries' packages come from dpkg-shlibdeps, for each package on its own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Each package's first description line is its summary; the rest stays within 80 columns.
set(CPACK_DEBIAN_GAME_PACKAGE_NAME yorunagi)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_DESCRIPTION "single-player action role-playing game against yokai
Pick a samurai, a ninja or a monk and cross a world map of stages, each a row
of events and battles that ends in a boss. Battles run by themselves, one
yokai after another, while the player chooses when to use up to six skills.
Items of four ranks carry randomly rolled options; a skill tree per character
carries over from run to run. English and Japanese.
.
Also holds the save file tool (yorunagi-save), the sound clip tool
(yorunagi-clips) and the balance simulator (yorunagi-sim).")
# The fonts are read at run time; sox measures clips, rsvg-convert draws yorunagi-sim --png.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-noto-color-emoji")
set(CPACK_DEBIAN_GAME_PACKAGE_SUGGESTS "sox, librsvg2-bin")

set(CPACK_DEBIAN_BACKEND_PACKAGE_NAME yorunagi-backend)
set(CPACK_DEBIAN_BACKEND_PACKAGE_SECTION net)
set(CPACK_DEBIAN_BACKEND_DESCRIPTION "backend server of the Yorunagi game
Accounts, login tickets, title data and news over HTTP or HTTPS, kept in
SQLite or PostgreSQL, with an admin command to publish title data and news.
Comes with a systemd unit (not enabled) and a sample settings file.")
set(CPACK_DEBIAN_BACKEND_PACKAGE_SUGGESTS "postgresql")
include(CPack)
