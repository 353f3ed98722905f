# cmdcode_vocab_header(): a header of command codes, made by cmdcode-vocab
# from a word list while a target is built.
#
#   cmdcode_vocab_header(TARGET app WORDS words.txt [HEADER words.hpp]
#                        [NAMESPACE ns] [ENUM Name] [STRICT] [VOCAB program])
#
# The header (by default the list's name with .hpp) is made in a folder of
# the build that the target gets as a private include folder, before the
# target's sources compile, and made again whenever the list changes; a
# list with an error stops the build with cmdcode-vocab's reports. The
# program is cmdcode::vocab (the installed package's, or the one built with
# cmdcode); VOCAB, or the cache variable CMDCODE_VOCAB, names another, as a
# cross build needs one that runs on the build machine.
#
# Shipped with the package (find_package(cmdcode)) and defined by cmdcode's
# own CMakeLists.txt for add_subdirectory and FetchContent.
function(cmdcode_vocab_header)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "STRICT" "TARGET;HEADER;NAMESPACE;ENUM;VOCAB" "WORDS")
  if(NOT ARG_TARGET OR NOT ARG_WORDS)
    message(FATAL_ERROR "cmdcode_vocab_header: give TARGET and WORDS")
  endif()
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "cmdcode_vocab_header: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()

  if(NOT ARG_VOCAB AND CMDCODE_VOCAB)
    set(ARG_VOCAB ${CMDCODE_VOCAB})
  endif()
  if(ARG_VOCAB)
    set(program ${ARG_VOCAB})
    set(program_dependency ${ARG_VOCAB})
  elseif(TARGET cmdcode::vocab)
    # Built here: depend on the target, so that it is built first; imported:
    # on its file.
    get_target_property(real cmdcode::vocab ALIASED_TARGET)
    if(real)
      set(program $<TARGET_FILE:${real}>)
      set(program_dependency ${real})
    else()
      set(program $<TARGET_FILE:cmdcode::vocab>)
      set(program_dependency $<TARGET_FILE:cmdcode::vocab>)
    endif()
  else()
    message(FATAL_ERROR "cmdcode_vocab_header: no cmdcode-vocab: install cmdcode with its tools, "
      "build cmdcode with them (CMDCODE_BUILD_TOOL=ON before FetchContent_MakeAvailable), "
      "or give VOCAB (or CMDCODE_VOCAB) the path of one")
  endif()

  set(words "")
  foreach(list IN LISTS ARG_WORDS)
    get_filename_component(list "${list}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND words "${list}")
  endforeach()
  if(NOT ARG_HEADER)
    list(GET words 0 first)
    get_filename_component(ARG_HEADER "${first}" NAME_WE)
    string(APPEND ARG_HEADER ".hpp")
  endif()
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_vocab")
  set(header "${folder}/${ARG_HEADER}")

  set(options "")
  if(ARG_STRICT)
    list(APPEND options --strict)
  endif()
  if(ARG_NAMESPACE)
    list(APPEND options --namespace ${ARG_NAMESPACE})
  endif()
  if(ARG_ENUM)
    list(APPEND options --enum ${ARG_ENUM})
  endif()
  list(APPEND options -- ${words})
  # One argument for the step, whatever the list holds.
  string(REPLACE ";" "$<SEMICOLON>" options "${options}")

  set(step "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/cmdcodeVocabHeaderStep.cmake")
  file(MAKE_DIRECTORY "${folder}")
  add_custom_command(OUTPUT "${header}"
    COMMAND ${CMAKE_COMMAND} -DVOCAB=${program} "-DARGS=${options}" -DHEADER=${header} -P ${step}
    DEPENDS ${words} ${program_dependency} ${step}
    COMMENT "Making ${ARG_HEADER} with cmdcode-vocab"
    VERBATIM)
  # A target of its own, which the program waits for: also what tools that
  # read the sources without building them (clang-tidy) can build first.
  add_custom_target(${ARG_TARGET}_vocab_header DEPENDS "${header}")
  add_dependencies(${ARG_TARGET} ${ARG_TARGET}_vocab_header)
  target_include_directories(${ARG_TARGET} PRIVATE "${folder}")
endfunction()
