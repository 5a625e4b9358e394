# A header-only library of the build machine, for a cross build: an imported target whose
# include folder holds a link to that library alone, so no other header of the build machine
# reaches the cross compiler.
function(orv_host_header_library target header)
  get_filename_component(top ${header} DIRECTORY)
  find_path(found_${top} ${header} NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(folder ${CMAKE_BINARY_DIR}/host-headers/${top})
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${found_${top}}/${top} ${folder}/${top} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${folder})
endfunction()
