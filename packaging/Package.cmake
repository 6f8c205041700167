# Installation and the Debian package: the program, its man page, shell completions, the
# licence as the package's copyright file, and what Debian's policy asks of a binary package.
include(GNUInstallDirs)

install(TARGETS keyloom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(NOT WIN32)
  set(keyloom_package_dir ${CMAKE_BINARY_DIR}/packaging)
  set(keyloom_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/keyloom)

  # Debian's machine-readable copyright format, with the licence texts taken from LICENSE: the
  # program's, and after a line of dashes the word list's.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE keyloom_license)
  string(REGEX MATCH "\n-+\n" keyloom_license_rule "${keyloom_license}")
  string(FIND "${keyloom_license}" "${keyloom_license_rule}" keyloom_rule_at)
  string(LENGTH "${keyloom_license_rule}" keyloom_rule_length)
  math(EXPR keyloom_word_list_at "${keyloom_rule_at} + ${keyloom_rule_length}")
  string(SUBSTRING "${keyloom_license}" ${keyloom_word_list_at} -1 keyloom_word_list_license)
  string(SUBSTRING "${keyloom_license}" 0 ${keyloom_rule_at} keyloom_license)
  string(REGEX REPLACE "^MIT License\n\n(Copyright [^\n]*)\n\n" "" keyloom_license_body
    "${keyloom_license}")
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" keyloom_copyright_line "${keyloom_license}")
  set(keyloom_copyright_holder "${CMAKE_MATCH_1}")
  foreach(text keyloom_license_body keyloom_word_list_license)
    string(STRIP "${${text}}" ${text})
    string(REPLACE "\n\n" "\n.\n" ${text} "${${text}}")
    string(REPLACE "\n" "\n " ${text} "${${text}}")
  endforeach()
  file(WRITE ${keyloom_package_dir}/copyright
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: keyloom\n"
    "\n"
    "Files: *\n"
    "Copyright: ${keyloom_copyright_holder}\n"
    "License: Expat\n"
    " ${keyloom_license_body}\n"
    "\n"
    "Files: generation/EffLargeWordList.inc\n"
    "Copyright: 2016 Electronic Frontier Foundation\n"
    "License: CC-BY-3.0-US\n"
    " ${keyloom_word_list_license}\n")

  # The man page and the changelog go in compressed the way Debian wants them: best compression,
  # no name or time stamp in the gzip header, so that two builds give the same bytes.
  configure_file(packaging/debian/changelog.in ${keyloom_package_dir}/changelog @ONLY)
  set(keyloom_gzipped "")
  foreach(source ${PROJECT_SOURCE_DIR}/docs/keyloom.1 ${keyloom_package_dir}/changelog)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${keyloom_package_dir}/${name}.gz
      COMMAND gzip -9 -n -c ${source} > ${keyloom_package_dir}/${name}.gz
      DEPENDS ${source}
      COMMENT "Compressing ${name}")
    list(APPEND keyloom_gzipped ${keyloom_package_dir}/${name}.gz)
  endforeach()
  add_custom_target(keyloom_package_files ALL DEPENDS ${keyloom_gzipped})

  install(FILES ${keyloom_package_dir}/keyloom.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${keyloom_package_dir}/changelog.gz ${keyloom_package_dir}/copyright
          DESTINATION ${keyloom_doc_dir})
  install(FILES packaging/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME keyloom)
  install(FILES packaging/keyloom.bash-completion
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME keyloom)
  # zsh looks under its prefix in share/zsh/site-functions (Debian's zsh: only
  # /usr/local/share/zsh/site-functions); under /usr, Debian's place for a package's
  # completions is share/zsh/vendor-completions. The prefix is known only when installing.
  install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
      set(keyloom_zsh_dir vendor-completions)
    else()
      set(keyloom_zsh_dir site-functions)
    endif()
    file(INSTALL \"${PROJECT_SOURCE_DIR}/packaging/_keyloom\"
      DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/zsh/\${keyloom_zsh_dir}\"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)")
  # fish reads share/fish/vendor_completions.d of every folder in XDG_DATA_DIRS, and of its
  # own prefix.
  install(FILES packaging/keyloom.fish
          DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
endif()

set(CPACK_PACKAGE_NAME keyloom)
set(CPACK_PACKAGE_VENDOR "Keyloom")
set(CPACK_PACKAGE_CONTACT "Keyloom maintainers <maintainers@keyloom.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Random passwords and a GUID, each with a secure hash")
# CPack puts the summary on the first line and this text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Keyloom is a console program that prints a set of freshly generated passwords
of a given length (simple, complex and custom) and a GUID-shaped identifier,
each next to its hash: MD5, SHA-1, SHA-2 or SHA-3, computed by the program
itself. Options choose the layout, from a labelled report to one line ready
for a script, and the characters a password may hold.
.
By default the passwords come from a pseudo-random generator seeded with the
process id: reproducible, and fit for test data and placeholders only. With
the option -R every character comes from the system's cryptographic random
generator instead, for passwords nobody can recompute.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package is staged through DESTDIR with the prefix /usr, so that the install rules see the
# package's real prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
# Time stamps in the package come from SOURCE_DATE_EPOCH; the script below gives it a default
# taken from the sources when the environment has none.
set(CPACK_KEYLOOM_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/SourceDateEpoch.cmake)
# A package for another architecture (the Linux cross toolchains name it) takes its
# dependency from packaging/debian/CrossDepends.cmake instead of dpkg-shlibdeps.
if(CMAKE_CROSSCOMPILING AND KEYLOOM_DEBIAN_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${KEYLOOM_DEBIAN_ARCH})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_KEYLOOM_OBJDUMP ${CMAKE_OBJDUMP})
  set(CPACK_KEYLOOM_PROGRAM ${CMAKE_BINARY_DIR}/keyloom)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/debian/CrossDepends.cmake)
endif()
include(CPack)
