# Install rules: the library, its public headers, the CMake package files
# (find_package(cmdcode CONFIG) gives cmdcode::cmdcode, cmdcode::vocab when
# the tools are installed, and cmdcode_vocab_header()) and cmdcode.pc.
include(CMakePackageConfigHelpers)

set(CMDCODE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/cmdcode)

install(TARGETS cmdcode EXPORT cmdcodeTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/cmdcode
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.hpp")

install(EXPORT cmdcodeTargets NAMESPACE cmdcode:: DESTINATION ${CMDCODE_CMAKE_DIR})

# Lines the package file runs before it loads the targets: a static library's
# users must also find what the library links (find_dependency calls).
set(CMDCODE_CONFIG_DEPENDENCIES "")
if(NOT CMDCODE_SHARED_LIBRARY)
  set(cmdcode_pkg_modules "")
  if(CMDCODE_WITH_X11)
    string(APPEND cmdcode_pkg_modules "pkg_check_modules(XCB REQUIRED QUIET IMPORTED_TARGET xcb)\n")
  endif()
  if(CMDCODE_WITH_WAYLAND)
    string(APPEND cmdcode_pkg_modules
      "pkg_check_modules(WAYLAND_CLIENT REQUIRED QUIET IMPORTED_TARGET wayland-client)\n")
  endif()
  if(cmdcode_pkg_modules)
    string(CONCAT CMDCODE_CONFIG_DEPENDENCIES
      "find_dependency(PkgConfig)\n" "${cmdcode_pkg_modules}" "find_dependency(Threads)")
  endif()
endif()
configure_package_config_file(cmake/cmdcodeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/cmdcodeConfig.cmake
  INSTALL_DESTINATION ${CMDCODE_CMAKE_DIR})
# 0.x releases are all one major version; each later major breaks the API.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmdcodeConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cmdcodeConfig.cmake ${PROJECT_BINARY_DIR}/cmdcodeConfigVersion.cmake
  cmake/cmdcodeVocabHeader.cmake cmake/cmdcodeVocabHeaderStep.cmake
  DESTINATION ${CMDCODE_CMAKE_DIR})

# cmdcode.pc finds the prefix from its own place, so that it stays right
# when the install is moved or made with `cmake --install --prefix`.
set(CMDCODE_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  message(FATAL_ERROR "cmdcode.pc wants CMAKE_INSTALL_LIBDIR relative to the prefix")
endif()
file(RELATIVE_PATH CMDCODE_PC_PREFIX_FROM_PCDIR /prefix/${CMDCODE_PC_DIR} /prefix)
string(REGEX REPLACE "/$" "" CMDCODE_PC_PREFIX_FROM_PCDIR "${CMDCODE_PC_PREFIX_FROM_PCDIR}")
set(CMDCODE_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
set(CMDCODE_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
set(CMDCODE_PC_CFLAGS "")
if(CMDCODE_SHARED_LIBRARY)
  set(CMDCODE_PC_CFLAGS " -DCMDCODE_SHARED")
endif()
# Packages (pkg-config names) and libraries a static cmdcode needs besides.
set(cmdcode_pc_requires "")
if(CMDCODE_WITH_X11)
  list(APPEND cmdcode_pc_requires xcb)
endif()
if(CMDCODE_WITH_WAYLAND)
  list(APPEND cmdcode_pc_requires wayland-client)
endif()
list(JOIN cmdcode_pc_requires " " CMDCODE_PC_REQUIRES_PRIVATE)
set(CMDCODE_PC_LIBS_PRIVATE "")
if(WIN32)
  set(CMDCODE_PC_LIBS_PRIVATE "-luser32 -lkernel32")
elseif(CMDCODE_WITH_X11 OR CMDCODE_WITH_WAYLAND)
  # -pthread where the C library needs it; empty where threads are built in.
  find_package(Threads REQUIRED)
  set(CMDCODE_PC_LIBS_PRIVATE "${CMAKE_THREAD_LIBS_INIT}")
endif()
configure_file(cmake/cmdcode.pc.in ${PROJECT_BINARY_DIR}/cmdcode.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/cmdcode.pc DESTINATION ${CMDCODE_PC_DIR})

install(FILES LICENSE README.md CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
