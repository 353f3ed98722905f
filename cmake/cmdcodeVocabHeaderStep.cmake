# The build step of cmdcode_vocab_header() (cmdcodeVocabHeader.cmake): makes
# a header of command codes from word lists.
#
#   cmake -DVOCAB=cmdcode-vocab -DARGS="--namespace;app;words.txt"
#         -DHEADER=words.hpp -P cmdcodeVocabHeaderStep.cmake
#
# cmdcode-vocab writes the header on its standard output, and only when the
# lists hold no error; its reports go to the build's output. A failed run
# leaves no header behind, so that the next build tries again rather than
# compiling against a stale one.
execute_process(
  COMMAND ${VOCAB} --header ${ARGS}
  OUTPUT_FILE ${HEADER}.part
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${HEADER}.part ${HEADER})
  message(FATAL_ERROR "cmdcode-vocab found errors in the word list (status ${status}): see above")
endif()
file(RENAME ${HEADER}.part ${HEADER})
