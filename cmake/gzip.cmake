# cmake -DINPUT=FILE -DOUTPUT=FILE.gz -P gzip.cmake: FILE compressed as Debian ships its
# documentation, at the best compression and with no name or time stamp in the header, so
# the same file always gives the same bytes.
execute_process(COMMAND gzip -9n -c ${INPUT} OUTPUT_FILE ${OUTPUT}.tmp RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.tmp)
  message(FATAL_ERROR "gzip ${INPUT}: ${status}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
