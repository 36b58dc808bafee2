# Refreshes the .ts files of TS_DIR from the sources under SOURCE_DIR (run by the
# update_translations target; LUPDATE is the lupdate program, LANGUAGES the language
# codes separated by commas). Every top-level folder
# with code counts, so texts of folders added later are picked up as they come. Source
# locations are left out, so a refresh changes only what the texts changed.
# With NEW_LANGUAGE (scripts/new-translation.sh), it instead creates that language's
# file from the sources; lupdate refuses an empty one, so it must not exist yet.
set(language_options)
if(NEW_LANGUAGE)
  if(NOT NEW_LANGUAGE MATCHES "^[a-z][a-z][a-z]?(_[A-Z][A-Z])?$")
    message(FATAL_ERROR "\"${NEW_LANGUAGE}\" is not a language code such as fr or pt_BR")
  endif()
  set(ts_files ${TS_DIR}/oxpropertyhierarchyeditor_${NEW_LANGUAGE}.ts)
  if(EXISTS ${ts_files})
    message(FATAL_ERROR "${ts_files} exists already; update_translations refreshes it")
  endif()
  set(language_options -target-language ${NEW_LANGUAGE})
else()
  string(REPLACE "," ";" ts_files "${LANGUAGES}")
  list(TRANSFORM ts_files REPLACE "(.+)" "${TS_DIR}/oxpropertyhierarchyeditor_\\1.ts")
endif()
set(folders)
foreach(folder host model view pane erc plugin app)
  if(IS_DIRECTORY ${SOURCE_DIR}/${folder})
    list(APPEND folders ${folder})
  endif()
endforeach()
execute_process(
  COMMAND ${LUPDATE} -silent -locations none -no-obsolete -extensions cpp,h
          -I ${SOURCE_DIR} -I ${SOURCE_DIR}/host/scene -I ${SOURCE_DIR}/host/app -I ${SOURCE_DIR}/host/widgets
          ${folders} ${language_options} -ts ${ts_files}
  WORKING_DIRECTORY ${SOURCE_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result})")
endif()
