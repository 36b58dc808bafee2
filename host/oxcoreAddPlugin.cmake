# oxcore_add_plugin(<target> [NO_INSTALL] <sources...>)
# A plug-in for oxhost: a module library linked to oxcore that exports only its two entry
# points (getSDKVersion, getPluginDefinition), installed into
# <CMAKE_INSTALL_PREFIX>/${oxcore_PLUGIN_INSTALL_DIR}, the layout oxhost searches.
function(oxcore_add_plugin target)
  cmake_parse_arguments(P "NO_INSTALL" "" "" ${ARGN})
  add_library(${target} MODULE ${P_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE oxcore::oxcore)
  set_target_properties(${target} PROPERTIES
    PREFIX "lib"
    AUTOMOC ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(NOT P_NO_INSTALL)
    install(TARGETS ${target} LIBRARY DESTINATION ${oxcore_PLUGIN_INSTALL_DIR})
  endif()
endfunction()
