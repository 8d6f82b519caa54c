# SPDX-License-Identifier: MIT
# Writes the desktop entry and the AppStream data with the MIME types the format table lists,
# as printed by the quiltora_mimetypes program at build time.
# cmake -DMIMETYPES=<program> -DDESKTOP_IN=.. -DDESKTOP=.. -DMETAINFO_IN=.. -DMETAINFO=..
#       -DQUILTORA_APP_ID=.. -DQUILTORA_SCREENSHOT_URL=.. -DPROJECT_VERSION=..
#       -DQUILTORA_PROJECT_MIME_TYPE=.. -P desktop-files.cmake
foreach(var MIMETYPES DESKTOP_IN DESKTOP METAINFO_IN METAINFO QUILTORA_APP_ID
        QUILTORA_SCREENSHOT_URL PROJECT_VERSION QUILTORA_PROJECT_MIME_TYPE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

execute_process(COMMAND "${MIMETYPES}" OUTPUT_VARIABLE types RESULT_VARIABLE status)
string(STRIP "${types}" types)
if(NOT status EQUAL 0 OR types STREQUAL "")
    message(FATAL_ERROR "${MIMETYPES} printed no MIME types (${status})")
endif()
string(REPLACE "\n" ";" types "${types}")
# Projects open too, after the pictures.
list(APPEND types "${QUILTORA_PROJECT_MIME_TYPE}")

# The desktop entry's list ends in a separator, as desktop-file-validate asks.
list(JOIN types ";" QUILTORA_DESKTOP_MIME_TYPES)
string(APPEND QUILTORA_DESKTOP_MIME_TYPES ";")
list(TRANSFORM types PREPEND "    <mediatype>")
list(TRANSFORM types APPEND "</mediatype>")
list(JOIN types "\n" QUILTORA_METAINFO_MEDIATYPES)

configure_file("${DESKTOP_IN}" "${DESKTOP}" @ONLY)
configure_file("${METAINFO_IN}" "${METAINFO}" @ONLY)
