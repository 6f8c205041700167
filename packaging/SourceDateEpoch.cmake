# Run by CPack before it writes a package: every time stamp in the archive is SOURCE_DATE_EPOCH,
# so two packages of the same sources are the same bytes. Without one in the environment it is
# the time of the last commit, or, outside a git checkout, the modification time of the top
# CMakeLists.txt (a source archive made by `git archive` gives every file the commit's time).
if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
  set(keyloom_epoch "")
  find_program(keyloom_git git)
  if(keyloom_git)
    execute_process(COMMAND ${keyloom_git} -C ${CPACK_KEYLOOM_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE keyloom_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
      RESULT_VARIABLE keyloom_git_status)
    if(NOT keyloom_git_status EQUAL 0)
      set(keyloom_epoch "")
    endif()
  endif()
  if(NOT keyloom_epoch MATCHES "^[0-9]+$")
    file(TIMESTAMP ${CPACK_KEYLOOM_SOURCE_DIR}/CMakeLists.txt keyloom_epoch "%s" UTC)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${keyloom_epoch}")
endif()
