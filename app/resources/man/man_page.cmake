# Run at build time: SOURCE (scdoc, with @VERSION@ for the version) into OUTPUT, roff compressed
# by gzip without a name or time stamp, so that the same source gives the same bytes.
# Takes SCDOC, GZIP, SOURCE, OUTPUT and VERSION.

set(configured "${OUTPUT}.scd")
set(roff "${OUTPUT}.roff")
configure_file("${SOURCE}" "${configured}" @ONLY)
execute_process(COMMAND "${SCDOC}" INPUT_FILE "${configured}" OUTPUT_FILE "${roff}"
                RESULT_VARIABLE status ERROR_VARIABLE problem)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "scdoc cannot read ${SOURCE}: ${problem}")
endif()
execute_process(COMMAND "${GZIP}" -9 -n -c "${roff}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${roff}")
endif()
