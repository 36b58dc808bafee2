# ox_add_man_page(<program> <one-line description>)
# The program's section 1 manual page, made at build time from its own --help and
# --version by help2man, so it cannot drift from the options; installed under man1.
find_program(OX_HELP2MAN help2man)
if(NOT OX_HELP2MAN)
  message(WARNING "help2man is missing: no manual pages are built")
endif()

function(ox_add_man_page program description)
  if(NOT OX_HELP2MAN)
    return()
  endif()
  set(page ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_MANDIR}/man1/${program}.1)
  # English, and headless: the page is the same on every build machine. A sanitized
  # build checks for leaks in its tests, not here.
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${CMAKE_INSTALL_MANDIR}/man1
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LANGUAGE=en LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0
            ${OX_HELP2MAN} --no-info --name=${description}
            --output=${page} $<TARGET_FILE:${program}>
    DEPENDS ${program}
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  add_custom_target(${program}_man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
