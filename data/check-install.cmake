# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and checks what lands there: exactly the files of
# installed-files.txt, a menu entry whose program and icon are found under the prefix the way
# a desktop looks them up, and an installed quiltora-merge that runs.
# cmake -DBUILD=<build folder> -DPREFIX=<scratch> -DEXPECTED=<list> -DAPP_ID=<id> -P check-install.cmake
foreach(var BUILD PREFIX EXPECTED APP_ID)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
    OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
if(NOT found)
    message(FATAL_ERROR "cmake --install put nothing into ${PREFIX}")
endif()
list(SORT found)
file(STRINGS "${EXPECTED}" expected)
set(missing ${expected})
list(REMOVE_ITEM missing ${found})
set(extra ${found})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
    list(JOIN missing "\n  " missing)
    list(JOIN extra "\n  " extra)
    message(FATAL_ERROR "installed files differ from ${EXPECTED}\n"
        "missing:\n  ${missing}\nnot expected:\n  ${extra}")
endif()

# Read the menu entry back: Exec's program is in bin, Icon names an icon in hicolor.
set(desktop "${PREFIX}/share/applications/${APP_ID}.desktop")
file(STRINGS "${desktop}" execLine REGEX "^Exec=")
file(STRINGS "${desktop}" iconLine REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" program "${execLine}")
string(REGEX REPLACE "^Icon=" "" icon "${iconLine}")
if(NOT EXISTS "${PREFIX}/bin/${program}")
    message(FATAL_ERROR "the menu entry starts ${program}, which is not in ${PREFIX}/bin")
endif()
file(GLOB icons "${PREFIX}/share/icons/hicolor/*/apps/${icon}.png"
    "${PREFIX}/share/icons/hicolor/scalable/apps/${icon}.svg")
if(NOT icons)
    message(FATAL_ERROR "the menu entry's icon ${icon} is not in the hicolor theme")
endif()

execute_process(COMMAND "${PREFIX}/bin/quiltora-merge" --help
    OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT help MATCHES "^Usage: quiltora-merge ")
    message(FATAL_ERROR "the installed quiltora-merge --help failed (${status}):\n${help}")
endif()
message(STATUS "${PREFIX}: files as expected, menu entry and icon resolve, "
    "quiltora-merge --help runs")
