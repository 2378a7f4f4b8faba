# SPDX-License-Identifier: GPL-2.0-or-later
# Initial cache for qtbase built for Windows: only what the game and its tests
# load (Core, Gui, Widgets, Test, the windows platform plugin), shared, Release.
set(BUILD_SHARED_LIBS ON CACHE BOOL "")
set(CMAKE_BUILD_TYPE Release CACHE STRING "")
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
set(QT_BUILD_EXAMPLES OFF CACHE BOOL "")
set(QT_BUILD_TESTS OFF CACHE BOOL "")
foreach(on widgets testlib gui)
    set(FEATURE_${on} ON CACHE BOOL "")
endforeach()
foreach(off network sql dbus printsupport concurrent xml jpeg gif
        opengl opengl_dynamic dynamicgl vulkan direct2d freetype pkg_config
        system_zlib system_pcre2 system_harfbuzz system_png
        # Debian's repacked source has no wintab headers.
        tabletevent
        # Without it the plugin links against DirectWrite 3; GDI fonts are used.
        directwrite3)
    set(FEATURE_${off} OFF CACHE BOOL "")
endforeach()
# OpenGL only half off breaks qwindowswindow.cpp.
set(INPUT_opengl no CACHE STRING "")
