# Runs DRIVER on INPUT (with the arguments in NAME.args beside it, if any) and compares its
# output byte for byte with NAME.out.
get_filename_component(dir ${INPUT} DIRECTORY)
get_filename_component(name ${INPUT} NAME_WE)
set(args "")
if(EXISTS ${dir}/${name}.args)
    file(READ ${dir}/${name}.args args)
    string(STRIP "${args}" args)
    separate_arguments(args UNIX_COMMAND "${args}")
endif()
execute_process(COMMAND ${DRIVER} ${args}
    INPUT_FILE ${INPUT}
    OUTPUT_VARIABLE actual
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${DRIVER} exited with ${status}")
endif()
file(READ ${dir}/${name}.out expected)
if(NOT actual STREQUAL expected)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual "${actual}")
    execute_process(COMMAND diff -u ${dir}/${name}.out ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual)
    message(FATAL_ERROR "transcript differs from ${name}.out")
endif()
