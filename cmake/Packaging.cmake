# `cmake --install BUILD --prefix DIR` gives a game (and backend) that runs from DIR; `cpack -G DEB`
# in the build folder makes two Debian packages (installed under /usr): yorunagi, the game and its
# tools, and yorunagi-backend, the hosted backend. Install components: game and backend.
install(TARGETS yorunagi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${YORUNAGI_ASSETS_INSTALL_DIR} COMPONENT game)
install(DIRECTORY ${YORUNAGI_ICONS_DIR}/ DESTINATION ${YORUNAGI_ASSETS_INSTALL_DIR}/Icons COMPONENT game
        PATTERN ".inputs" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

set(CPACK_PACKAGE_NAME yorunagi)
set(CPACK_PACKAGE_VENDOR "${YORUNAGI_COMPANY_NAME}")
set(CPACK_PACKAGE_CONTACT "Yorunagi developers <dev@yorunagi.example>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# One package per component, so the game does not pull the server's libraries.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game backend)
# The shared libraries' packages come from dpkg-shlibdeps, for each package on its own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME yorunagi)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# Each package's first description line is its summary.
set(CPACK_DEBIAN_GAME_DESCRIPTION "Single-player action role-playing game with auto-battles against yokai
Includes the save, sound clip and balance simulation tools.")
# The fonts are read at run time.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-noto-color-emoji")
set(CPACK_DEBIAN_GAME_PACKAGE_SUGGESTS "sox")

set(CPACK_DEBIAN_BACKEND_PACKAGE_NAME yorunagi-backend)
set(CPACK_DEBIAN_BACKEND_PACKAGE_SECTION net)
set(CPACK_DEBIAN_BACKEND_DESCRIPTION "Backend server of the Yorunagi game
Accounts, login tickets, title data and news over HTTP or HTTPS, kept in SQLite or PostgreSQL.
Comes with a systemd unit (not enabled) and a sample settings file.")
set(CPACK_DEBIAN_BACKEND_PACKAGE_SUGGESTS "postgresql")
include(CPack)
