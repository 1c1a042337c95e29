# The icon's PNG sizes, the one list of them. The window carries the title-bar and task-bar
# sizes; the icon theme gets every size. `cmake -DPRINT=window|theme -P icon_sizes.cmake`
# prints a list for scripts.
set(TEBRISOL_WINDOW_ICON_SIZES 16 24 32 48 64)
set(TEBRISOL_THEME_ICON_SIZES ${TEBRISOL_WINDOW_ICON_SIZES} 128 256)

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED PRINT)
    string(TOUPPER ${PRINT} which)
    string(REPLACE ";" " " sizes "${TEBRISOL_${which}_ICON_SIZES}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${sizes}")
endif()
