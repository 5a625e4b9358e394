# The Debian package of the three programs, made by CPack's DEB generator (scripts/package.sh):
# the install rules' files under /usr, with the copyright and changelog Debian asks for. The
# version is the project's; Depends comes from the programs' shared libraries, plus dbus for the
# lookup service.
set(ORV_MAINTAINER "Orv Items Database developers <orvdb@users.noreply.github.com>"
    CACHE STRING "The package's Maintainer field")
set(ORV_HOMEPAGE "https://github.com/orvdb/Orv_db" CACHE STRING "The package's Homepage field")

set(docs ${CMAKE_CURRENT_BINARY_DIR}/debian-doc)
file(MAKE_DIRECTORY ${docs})
execute_process(COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/app/resources/debian/changelog
                OUTPUT_FILE ${docs}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/app/resources/debian/changelog)
install(FILES ${PROJECT_SOURCE_DIR}/app/resources/debian/copyright ${docs}/changelog.gz
        DESTINATION share/doc/orv-db)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orv-db)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ORV_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "item database for the game logs of a text MUD")
set(CPACK_PACKAGE_DESCRIPTION
    "Orv Items Database reads the plain-text logs that a player's game client saves,
recognises the item descriptions in them (identify results and auction
announcements) and keeps every item in a text-file item database.
.
The window program Orv_db shows the items in a grid to browse, edit, filter
and export, plans characters with their equipment and stat totals, and answers
item lookups from other programs on the desktop over D-Bus (orv-lookup).
orv-cli does the same work from scripts and game-client triggers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The desktop entry names the installed program, so the install runs with the final prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORV_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS dbus)
# The window's narrow font; without it Qt falls back to a wide one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
