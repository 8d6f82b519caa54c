# SPDX-License-Identifier: MIT
# help2man takes only the first line of a usage that runs over two lines into the synopsis
# and starts the description with the rest; this moves the rest back.
# cmake -DPAGE=<manual page> -P man-synopsis.cmake
file(READ "${PAGE}" text)
if(NOT text MATCHES "\n\\.SH DESCRIPTION\n\\.IP\n([^\n]*)\n\\.PP\n")
    message(FATAL_ERROR "${PAGE}: the usage's second line is not where help2man used to put it")
endif()
set(rest "${CMAKE_MATCH_1}")
string(REPLACE "${CMAKE_MATCH_0}" "\n${rest}\n.SH DESCRIPTION\n" text "${text}")
file(WRITE "${PAGE}" "${text}")
