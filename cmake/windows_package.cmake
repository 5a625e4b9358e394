# What a Windows user downloads, made with every build: the folder Orv_db (the three programs,
# the Qt DLLs and plugins the window needs, their licence and README.txt) as
# Orv_db-VERSION-win64.zip, and the installer Orv_db-VERSION-setup.exe, where makensis is there
# (Debian package nsis). Each program and DLL carries its C++ runtime: no MinGW DLL goes along.
find_program(ORV_MAKENSIS makensis)

set(package_folder ${CMAKE_BINARY_DIR}/package/Orv_db)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(package_name Orv_db-${PROJECT_VERSION})
set(package_zip ${CMAKE_BINARY_DIR}/${package_name}-win64.zip)
set(package_installer ${CMAKE_BINARY_DIR}/${package_name}-setup.exe)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/README.txt.in ${CMAKE_BINARY_DIR}/README.txt
               NEWLINE_STYLE CRLF)
get_target_property(qt_prefix Qt6::Core IMPORTED_LOCATION_RELEASE)
cmake_path(GET qt_prefix PARENT_PATH qt_prefix)
cmake_path(GET qt_prefix PARENT_PATH qt_prefix)

set(package_binaries)
foreach(binary Orv_db.exe orv-cli.exe orv-lookup.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll
               platforms/qwindows.dll styles/qwindowsvistastyle.dll)
  list(APPEND package_binaries ${package_folder}/${binary})
endforeach()

add_custom_command(
  OUTPUT ${package_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package_folder}/platforms ${package_folder}/styles
          ${package_folder}/licenses
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Orv_db> $<TARGET_FILE:orv-cli>
          $<TARGET_FILE:orv-lookup> $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui>
          $<TARGET_FILE:Qt6::Widgets> ${CMAKE_BINARY_DIR}/README.txt ${package_folder}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
          ${package_folder}/platforms
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>
          ${package_folder}/styles
  COMMAND ${CMAKE_COMMAND} -E copy ${qt_prefix}/licenses/LGPL-3.0-only.txt
          ${qt_prefix}/licenses/GPL-3.0-only.txt ${package_folder}/licenses
  COMMAND ${CMAKE_STRIP} --strip-unneeded ${package_binaries}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${package_zip} --format=zip Orv_db
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/package
  DEPENDS Orv_db orv-cli orv-lookup ${CMAKE_BINARY_DIR}/README.txt
  COMMENT "Packing ${package_name}-win64.zip"
  VERBATIM)
set(package_files ${package_zip})

if(ORV_MAKENSIS)
  add_custom_command(
    OUTPUT ${package_installer}
    COMMAND ${ORV_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DFOLDER=${package_folder}
            -DOUTFILE=${package_installer} ${CMAKE_CURRENT_LIST_DIR}/windows/orv_db.nsi
    DEPENDS ${package_zip} ${CMAKE_CURRENT_LIST_DIR}/windows/orv_db.nsi
    COMMENT "Making the installer ${package_name}-setup.exe"
    VERBATIM)
  list(APPEND package_files ${package_installer})
endif()
add_custom_target(windows_packages ALL DEPENDS ${package_files})
