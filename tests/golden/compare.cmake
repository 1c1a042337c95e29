# Runs DRIVER on INPUT (with the arguments in NAME.args beside it, if any) and compares its
# output byte for byte with NAME.out. With GENERATOR, the input is what GENERATOR prints for
# the arguments in INPUT (NAME.gen); with NAME.filter beside it, only the output lines that
# match its regular expression are compared. EMULATOR, if not empty, runs both programs.
get_filename_component(dir ${INPUT} DIRECTORY)
get_filename_component(name ${INPUT} NAME_WE)
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")

function(read_arguments file out)
    set(args "")
    if(EXISTS ${file})
        file(READ ${file} args)
        string(STRIP "${args}" args)
        separate_arguments(args UNIX_COMMAND "${args}")
    endif()
    set(${out} "${args}" PARENT_SCOPE)
endfunction()

set(input ${INPUT})
if(DEFINED GENERATOR)
    read_arguments(${INPUT} generator_args)
    set(input ${CMAKE_CURRENT_BINARY_DIR}/${name}.in)
    execute_process(COMMAND ${emulator} ${GENERATOR} ${generator_args}
        OUTPUT_FILE ${input}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${GENERATOR} exited with ${status}")
    endif()
endif()

read_arguments(${dir}/${name}.args args)
execute_process(COMMAND ${emulator} ${DRIVER} ${args}
    INPUT_FILE ${input}
    OUTPUT_VARIABLE actual
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${DRIVER} exited with ${status}")
endif()

if(EXISTS ${dir}/${name}.filter)
    file(READ ${dir}/${name}.filter filter)
    string(STRIP "${filter}" filter)
    # Each kept line with its line end; no transcript line holds a semicolon, the list separator.
    string(REGEX MATCHALL "(^|\n)(${filter})[^\n]*" kept "${actual}")
    string(JOIN "" actual ${kept})
    string(REGEX REPLACE "^\n" "" actual "${actual}")
    string(APPEND actual "\n")
endif()

file(READ ${dir}/${name}.out expected)
if(NOT actual STREQUAL expected)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual "${actual}")
    execute_process(COMMAND diff -u ${dir}/${name}.out ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual)
    message(FATAL_ERROR "transcript differs from ${name}.out")
endif()
