# `cmake --install BUILD --prefix DIR` gives a game that runs from DIR; `cpack -G DEB` in the
# build folder makes the Debian package (installed under /usr).
install(TARGETS yorunagi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${YORUNAGI_ASSETS_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME yorunagi)
set(CPACK_PACKAGE_VENDOR "${YORUNAGI_COMPANY_NAME}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Single-player action role-playing game with auto-battles against yokai")
set(CPACK_PACKAGE_CONTACT "Yorunagi developers <dev@yorunagi.example>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages come from dpkg-shlibdeps; the fonts are read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "sox")
include(CPack)
