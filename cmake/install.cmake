# Where the game finds its assets, and what `cmake --install` puts where:
#   bin/pairu                                    the game
#   share/pairu/                                 its assets (levels, art, font), each with its licence
#   share/applications/APP_ID.desktop            the menu entry
#   share/icons/hicolor/NxN/apps/APP_ID.png      the icon
#   share/metainfo/APP_ID.metainfo.xml           AppStream metadata
#   share/doc/pairu/                             LICENSE (the code's), README.md, the asset licences
# The game looks for its assets next to the program (assets/, as in a build tree) and then in
# ../share/pairu/ from it; PAIRU_ASSET_DIR in the environment overrides both.
include(GNUInstallDirs)

set(PAIRU_APP_ID com.pairustudio.pairu)
# The date of the release named by project(VERSION); move both together.
set(PAIRU_RELEASE_DATE 2026-12-25)

# A build tree runs like an installed game: its programs find the assets beside them.
if(NOT EXISTS "${CMAKE_BINARY_DIR}/assets" AND NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_BINARY_DIR}/assets" SYMBOLIC)
endif()

if(TARGET pairu)
  install(TARGETS pairu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pairu)

install(FILES dist/linux/${PAIRU_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(_size 512 256 128 64 48 32)
  install(FILES assets/icon/pairu_${_size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
    RENAME ${PAIRU_APP_ID}.png)
endforeach()
configure_file(dist/linux/${PAIRU_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${PAIRU_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${PAIRU_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES LICENSE README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
foreach(_folder fonts tiles ui icon)
  install(FILES assets/${_folder}/ATTRIBUTION.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/assets/${_folder})
endforeach()
install(FILES assets/fonts/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}/assets/fonts)
install(FILES assets/tiles/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}/assets/tiles)

if(PAIRU_BUILD_TESTS AND TARGET pairu)
  # Installs into a scratch prefix and plays the installed game with the source assets hidden.
  add_test(NAME Install.InstalledGameRunsFromItsPrefix
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/check_install.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(Install.InstalledGameRunsFromItsPrefix PROPERTIES TIMEOUT 300)
endif()
