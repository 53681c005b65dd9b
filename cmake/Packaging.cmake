# What `cmake --install` puts in place and what CPack makes of it: natively a
# Debian package of zarv with its man page and bash completion; in the
# Windows tree a zip of Zarvetto.exe and zarv.exe with a short README.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME zarv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zarvetto")
set(CPACK_PACKAGE_CONTACT "Zarvetto <zarvetto@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "lists, tests, extracts and packs a game's two-file archives (index .HED and data file)")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  install(TARGETS zarv Zarvetto zarvw RUNTIME DESTINATION .)
  # Notepad on older Windows shows only CRLF line ends as lines.
  configure_file(${PROJECT_SOURCE_DIR}/docs/README-Windows.txt ${CMAKE_BINARY_DIR}/README.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME Zarvetto-${PROJECT_VERSION}-win32)
else()
  install(TARGETS zarv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The man page names the version it documents; installed compressed, as
  # Debian keeps man pages (-n: no name or time inside, so the same bytes each build).
  configure_file(${PROJECT_SOURCE_DIR}/docs/zarv.1.in ${CMAKE_BINARY_DIR}/zarv.1 @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/zarv.1.gz
                     COMMAND gzip -9 -n -f -k ${CMAKE_BINARY_DIR}/zarv.1
                     DEPENDS ${CMAKE_BINARY_DIR}/zarv.1)
  add_custom_target(zarv_man_page ALL DEPENDS ${CMAKE_BINARY_DIR}/zarv.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/zarv.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/cli/completion/zarv.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME zarv)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # The libraries zarv links, with the versions it needs, as dpkg-shlibdeps finds them.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion, xdelta3")
endif()
include(CPack)
