# ox_plugin_layer(<folder> [DEPENDS <folders...>] SOURCES <files...>)
# One folder of the plug-in as an object library. Its sources include plug-in headers as
# "<folder>/<file>.h"; the include path holds only this folder and the folders it depends
# on (each staged alone under the build tree), so an include that runs upward does not
# build. The link dependencies state the layering.
function(ox_plugin_layer name)
  cmake_parse_arguments(L "" "" "DEPENDS;SOURCES" ${ARGN})
  set(stage ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${stage})
  if(NOT EXISTS ${stage}/${name})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${name} ${stage}/${name} SYMBOLIC)
  endif()
  list(TRANSFORM L_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/${name}/)
  add_library(oxphe_${name} OBJECT ${L_SOURCES})
  target_include_directories(oxphe_${name} PUBLIC ${stage})
  target_link_libraries(oxphe_${name} PUBLIC oxcore Qt5::Widgets Qt5::Script)
  foreach(dep ${L_DEPENDS})
    target_link_libraries(oxphe_${name} PUBLIC oxphe_${dep})
  endforeach()
endfunction()
