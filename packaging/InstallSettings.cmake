# Installs the system-wide Dic.ini (run at install time, where CMAKE_INSTALL_PREFIX
# and DESTDIR are those of this installation): the file in <sysconfdir>/cylindra,
# which is /etc for the prefix /usr and <prefix>/etc otherwise, and the program's
# <prefix>/lib/cylindra/Dic.ini as an absolute link to it. Needs CYLINDRA_SOURCE_DIR,
# CYLINDRA_GENERATED_DIR (where the file is made) and CYLINDRA_PROGRAM_DIR.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(sysconf_dir /etc)
else()
  set(sysconf_dir ${CMAKE_INSTALL_PREFIX}/etc)
endif()
set(CYLINDRA_PROGRAM_FULL_DIR ${CMAKE_INSTALL_PREFIX}/${CYLINDRA_PROGRAM_DIR})
set(settings ${sysconf_dir}/cylindra/Dic.ini)
configure_file(${CYLINDRA_SOURCE_DIR}/Dic.ini.in ${CYLINDRA_GENERATED_DIR}/Dic.ini @ONLY)
file(INSTALL DESTINATION ${sysconf_dir}/cylindra TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES ${CYLINDRA_GENERATED_DIR}/Dic.ini)
set(link $ENV{DESTDIR}${CYLINDRA_PROGRAM_FULL_DIR}/Dic.ini)
message(STATUS "Installing: ${link} -> ${settings}")
file(MAKE_DIRECTORY $ENV{DESTDIR}${CYLINDRA_PROGRAM_FULL_DIR})
file(REMOVE ${link})
file(CREATE_LINK ${settings} ${link} SYMBOLIC)
