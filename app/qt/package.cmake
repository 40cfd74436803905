# The desktop program as a Debian package: `cpack -G DEB` in the build directory writes
# quorvel_<version>_amd64.deb. Its library dependencies are computed from the binary by
# dpkg-shlibdeps; what the binary loads at run time is named here.
set(QUORVEL_PACKAGE_MAINTAINER "quorvel developers <quorvel@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package")

# The documentation Debian asks of every package, gzipped reproducibly.
set(QUORVEL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quorvel)
set(QUORVEL_PACKAGE_FILES ${CMAKE_CURRENT_BINARY_DIR}/package)
foreach(name changelog quorvel.6)
    add_custom_command(
        OUTPUT ${QUORVEL_PACKAGE_FILES}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVEL_PACKAGE_FILES}
        COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/data/${name} > ${QUORVEL_PACKAGE_FILES}/${name}.gz
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/data/${name}
        VERBATIM)
endforeach()
add_custom_target(quorvel_package_files ALL
                  DEPENDS ${QUORVEL_PACKAGE_FILES}/changelog.gz ${QUORVEL_PACKAGE_FILES}/quorvel.6.gz)
install(FILES ${QUORVEL_PACKAGE_FILES}/changelog.gz data/copyright DESTINATION ${QUORVEL_DOC_DIR})
install(FILES ${QUORVEL_PACKAGE_FILES}/quorvel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUORVEL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pipe-laying puzzle game")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVEL_PACKAGE_MAINTAINER})
# The synopsis is the summary above; this is the long description that follows it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A valve sits somewhere on a grid of cells; ten seconds after the start the
liquid leaves it and creeps forward one pixel at a time. Lay the pieces of a
three-piece queue ahead of it: every pixel the liquid travels scores, and the
game ends when it finds no opening. Bonus items pause the flow, speed it up,
slow it down, or double or halve the score. The three best scores are kept.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/quorvel")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin is only recommended by Qt itself; SDL is opened at run time for
# the sound, and the Japanese font serves the Japanese menus: without either the game
# plays on, silent or in English.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, fonts-ipafont-gothic")
set(CPACK_GENERATOR DEB)
include(CPack)
