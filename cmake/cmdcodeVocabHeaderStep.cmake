# Makes a header of command codes from a word list, for a custom command:
#
#   cmake -DVOCAB=path/to/cmdcode-vocab -DWORDS=words.txt -DNAMESPACE=app
#         -DHEADER=words.hpp -P vocab_header.cmake
#
# cmdcode-vocab writes the header on its standard output, and only when the
# list holds no error; its reports go to the build's output. A failed run
# leaves no header behind, so that the next build tries again.
execute_process(
  COMMAND ${VOCAB} --header --namespace ${NAMESPACE} ${WORDS}
  OUTPUT_FILE ${HEADER}.part
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${HEADER}.part)
  message(FATAL_ERROR "cmdcode-vocab found errors in ${WORDS} (status ${status})")
endif()
file(RENAME ${HEADER}.part ${HEADER})
