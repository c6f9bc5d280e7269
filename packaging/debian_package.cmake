# The Debian package: `cmake --build build --target package` writes build/sumwright_VERSION_ARCH.deb.
include(${CMAKE_CURRENT_LIST_DIR}/metainfo_description.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sumwright)
set(CPACK_PACKAGE_VENDOR "Sumwright Developers")
set(CPACK_PACKAGE_CONTACT "Sumwright Developers <developers@sumwright.io>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A native package: its version is the program's, with no Debian revision.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

# The software centre's text is the package's: the summary, then the description as plain text.
sumwright_metainfo_description(${PROJECT_SOURCE_DIR}/resources/io.sumwright.Sumwright.metainfo.xml
  CPACK_PACKAGE_DESCRIPTION_SUMMARY CPACK_PACKAGE_DESCRIPTION)

# What Debian requires of a package beyond the install rules: the copyright and the changelog in
# the package's doc directory, compressed manual pages, directories that everyone may enter.
# CPACK_SUMWRIGHT_* reach that script through the CPack configuration.
set(CPACK_SUMWRIGHT_COPYRIGHT ${PROJECT_SOURCE_DIR}/resources/copyright)
set(CPACK_SUMWRIGHT_CHANGELOG ${PROJECT_SOURCE_DIR}/resources/changelog)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_tree.cmake)

include(CPack)
