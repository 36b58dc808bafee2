# Refreshes the .ts files of TS_DIR from the sources under SOURCE_DIR (run by the
# update_translations target; LUPDATE is the lupdate program). Every top-level folder
# with code counts, so texts of folders added later are picked up as they come. Source
# locations are left out, so a refresh changes only what the texts changed.
file(GLOB ts_files ${TS_DIR}/*.ts)
set(folders)
foreach(folder host model view pane erc plugin app)
  if(IS_DIRECTORY ${SOURCE_DIR}/${folder})
    list(APPEND folders ${folder})
  endif()
endforeach()
execute_process(
  COMMAND ${LUPDATE} -silent -locations none -no-obsolete -extensions cpp,h
          -I ${SOURCE_DIR} -I ${SOURCE_DIR}/host/scene -I ${SOURCE_DIR}/host/app -I ${SOURCE_DIR}/host/widgets
          ${folders} -ts ${ts_files}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result})")
endif()
