# SPDX-License-Identifier: GPL-2.0-or-later
# Puts beside a Windows program of ours what it loads at run time and nothing
# more: the Qt libraries named (Core, Gui, Widgets; Test for the tests), the
# platform plugin, the style plugin that gives Qt's own boxes the system's
# look, and MinGW's C++ run-time (Qt's libraries need it too, so it is not
# linked in). The copies are stripped of their debugging sections and symbols.

# Run as a script: copies each file into the folder (a plugin into its kind's subfolder) when it
# is missing there or older than its source.
if(CMAKE_SCRIPT_MODE_FILE)
    string(REPLACE "|" ";" FILES "${FILES}")
    foreach(source IN LISTS FILES)
        get_filename_component(name "${source}" NAME)
        get_filename_component(kind "${source}" DIRECTORY)
        get_filename_component(kind "${kind}" NAME)
        set(target "${FOLDER}/${name}")
        if(kind STREQUAL "platforms" OR kind STREQUAL "styles")
            set(target "${FOLDER}/${kind}/${name}")
        endif()
        if(NOT EXISTS "${target}" OR "${source}" IS_NEWER_THAN "${target}")
            get_filename_component(dir "${target}" DIRECTORY)
            file(MAKE_DIRECTORY "${dir}")
            file(REMOVE "${target}")
            execute_process(COMMAND "${STRIP}" --strip-unneeded -o "${target}" "${source}"
                RESULT_VARIABLE failed)
            if(failed)
                message(FATAL_ERROR "cannot copy ${source} to ${target}")
            endif()
        endif()
    endforeach()
    return()
endif()

set(ZWIRBEL_MINGW_RUNTIME)
foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "MinGW's ${dll} not found: is g++-mingw-w64-x86-64-posix installed?")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND ZWIRBEL_MINGW_RUNTIME "${path}")
endforeach()

function(zwirbel_deploy_windows target folder)
    set(files)
    foreach(module IN LISTS ARGN)
        list(APPEND files "$<TARGET_FILE:Qt6::${module}>")
    endforeach()
    list(APPEND files ${ZWIRBEL_MINGW_RUNTIME}
        "$<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>"
        "$<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>")
    # One argument: a list would be split into several.
    string(REPLACE ";" "|" files "${files}")
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} "-DFOLDER=${folder}" "-DFILES=${files}" "-DSTRIP=${CMAKE_STRIP}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
        VERBATIM)
endfunction()
