# SPDX-License-Identifier: Apache-2.0
# What an installation holds, and the Debian package made from it (scripts/package.sh):
#
#   /usr/bin/tessaly, /usr/bin/tessaly-gui       the command line and the window
#   /usr/lib/tessaly/tessaly-convert-helper      the office engine's process
#   /usr/share/applications/tessaly.desktop      the menu entry
#   /usr/share/metainfo/org.example.tessaly.metainfo.xml   what software centres show
#   /usr/share/icons/hicolor/*/apps/tessaly.*    its icon, rendered from the SVG
#   /usr/share/man/man1/tessaly*.1.gz            made from the programs' own --help
#   /usr/share/doc/tessaly/                      README, the JSON report's description,
#                                                copyright, changelogs, the example batch
#   /usr/share/lintian/overrides/tessaly         what lintian may let pass, and why

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The AppStream id, reverse-DNS under the project's contact domain, and its home page there.
set(TESSALY_APPSTREAM_ID org.example.tessaly)
set(TESSALY_HOMEPAGE https://tessaly.example.org/)
set(TESSALY_CONTACT "Tessaly developers <tessaly@example.org>")

# The release date comes from the newest heading of CHANGELOG.md, which must name this
# version: so the changelog cannot fall behind the version.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md release_heading REGEX "^## " LIMIT_COUNT 1)
string(REGEX MATCH "^## ([^ ]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$" release_heading "${release_heading}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md: the newest release must be headed \"## ${PROJECT_VERSION} (YYYY-MM-DD)\"")
endif()
set(TESSALY_RELEASE_DATE ${CMAKE_MATCH_2})

install(TARGETS tessaly RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tessaly-convert-helper RUNTIME DESTINATION ${TESSALY_INSTALL_HELPERDIR})

# A manual page from a program's --help and --version (scripts/make_manpage.py), gzipped
# as Debian keeps them.
function(tessaly_manpage target summary)
  set(page ${PROJECT_BINARY_DIR}/man/${target}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    # The window reads its options without a display.
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/make_manpage.py $<TARGET_FILE:${target}> ${target}
            "${summary}" ${page}
    COMMAND gzip -9nf ${page}
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/scripts/make_manpage.py
    COMMENT "Writing the manual page of ${target}")
  add_custom_target(${target}_manpage ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

tessaly_manpage(tessaly "check, convert and pack applications for national-standard projects")

if(TESSALY_BUILD_GUI)
  install(TARGETS tessaly-gui RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  tessaly_manpage(tessaly-gui "the desktop window of Tessaly")

  configure_file(app/window/tessaly.desktop.in ${PROJECT_BINARY_DIR}/tessaly.desktop @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/tessaly.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  set(metainfo ${PROJECT_BINARY_DIR}/${TESSALY_APPSTREAM_ID}.metainfo.xml)
  configure_file(app/window/tessaly.metainfo.xml.in ${metainfo} @ONLY)
  install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The icon in the hicolor theme's sizes, so that every menu finds one it can show.
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(icon_source ${PROJECT_SOURCE_DIR}/app/window/resources/tessaly.svg)
  set(icons)
  foreach(size 16 22 24 32 48 64 128 256)
    set(icon ${PROJECT_BINARY_DIR}/icons/${size}x${size}/tessaly.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${icon} ${icon_source}
      DEPENDS ${icon_source})
    list(APPEND icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(tessaly_icons ALL DEPENDS ${icons})
  install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

install(DIRECTORY examples/docs examples/texts examples/forms DESTINATION ${TESSALY_INSTALL_EXAMPLESDIR})
install(FILES examples/branch.txt examples/README.md DESTINATION ${TESSALY_INSTALL_EXAMPLESDIR})
install(FILES README.md docs/json-output.md docs/json-output.schema.json dist/copyright
        DESTINATION ${TESSALY_INSTALL_DOCDIR})
# What lintian would say of the package and is so on purpose, each with its reason.
install(FILES dist/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tessaly)

# The package's version tells the Debian releases apart: 2.00-1~deb12u1 is built on
# Debian 12 with its libraries, 2.00-1~deb13u1 on Debian 13 (whose libraries have new
# names), and a newer Debian release's package sorts after an older one's.
cmake_host_system_information(RESULT distribution_id QUERY DISTRIB_ID)
cmake_host_system_information(RESULT distribution_version QUERY DISTRIB_VERSION_ID)
cmake_host_system_information(RESULT distribution_codename QUERY DISTRIB_VERSION_CODENAME)
cmake_host_system_information(RESULT distribution_name QUERY DISTRIB_PRETTY_NAME)
if(distribution_id STREQUAL "debian" AND distribution_version MATCHES "^[0-9]+$")
  set(TESSALY_DEBIAN_REVISION 1~deb${distribution_version}u1)
else()
  set(TESSALY_DEBIAN_REVISION 1)
endif()
if(NOT distribution_codename)
  set(distribution_codename unstable)
endif()

# The changelogs as Debian ships them: the project's own (CHANGELOG.md) as changelog.gz
# and the package's as changelog.Debian.gz, compressed as Debian's own tools do it.
execute_process(COMMAND date -u -R -d ${TESSALY_RELEASE_DATE} OUTPUT_VARIABLE TESSALY_RELEASE_TIME
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
function(tessaly_changelog source name)
  set(compressed ${PROJECT_BINARY_DIR}/doc/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${PROJECT_BINARY_DIR}/doc/${name}
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/doc/${name}
    DEPENDS ${source})
  add_custom_target(tessaly_${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${TESSALY_INSTALL_DOCDIR})
endfunction()
tessaly_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog)
configure_file(dist/changelog.Debian.in ${PROJECT_BINARY_DIR}/changelog.Debian @ONLY)
tessaly_changelog(${PROJECT_BINARY_DIR}/changelog.Debian changelog.Debian)

# The Debian package. Its programs carry paths below the install prefix, so package
# what was built for /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessaly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TESSALY_DEBIAN_REVISION})
set(CPACK_PACKAGE_CONTACT ${TESSALY_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check, convert and pack applications for national-standard projects")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tessaly prepares an organisation's applications for national-standard plan"
  "projects and standard samples for upload: it converts the Word application"
  "forms with LibreOffice, checks every field, builds the SQL statements of"
  "SQLCommand.SQL, reports every problem as a numbered line and packs the upload"
  "archive. It has a desktop window (tessaly-gui) and a command line (tessaly)"
  "with JSON output for scripts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the programs link come from dpkg-shlibdeps (Qt 6, minizip, nettle, the
# office's UNO libraries, the C and C++ runtimes), merged at packaging time by
# cmake/TessalyLibraryDepends.cmake; what they load or show is named here: the office
# engine that converts the documents (either Writer will do, so a desktop keeps its own),
# fonts for the window's Chinese texts, and Qt's own texts (buttons, file dialogs) in Chinese.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libreoffice-writer | libreoffice-writer-nogui, fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei, qt6-translations-l10n")
set(CPACK_TESSALY_PROGRAMS_FILE ${PROJECT_BINARY_DIR}/packaged-programs.cmake)
file(GENERATE OUTPUT ${CPACK_TESSALY_PROGRAMS_FILE} CONTENT
  "set(TESSALY_PACKAGED_PROGRAMS \"$<TARGET_FILE:tessaly>;$<TARGET_FILE:tessaly-gui>;$<TARGET_FILE:tessaly-convert-helper>\")\n")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/TessalyLibraryDepends.cmake)
include(CPack)
