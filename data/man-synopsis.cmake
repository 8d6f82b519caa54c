# SPDX-License-Identifier: MIT
# help2man takes only the first line of a usage that runs over several lines into the synopsis
# and starts the description with the rest; this moves the rest back.
# cmake -DPAGE=<manual page> -P man-synopsis.cmake
file(READ "${PAGE}" text)
string(FIND "${text}" "\n.SH DESCRIPTION\n" start)
if(start LESS 0)
    message(FATAL_ERROR "${PAGE}: no description")
endif()
string(SUBSTRING "${text}" ${start} -1 tail)
if(NOT tail MATCHES "^\n\\.SH DESCRIPTION\n\\.[IT]P\n")
    message(FATAL_ERROR "${PAGE}: the usage's other lines are not where help2man used to put them")
endif()
string(LENGTH "${CMAKE_MATCH_0}" head)
string(FIND "${tail}" "\n.PP\n" end)
math(EXPR restLength "${end} - ${head} + 1")
string(SUBSTRING "${tail}" ${head} ${restLength} rest)
math(EXPR after "${end} + 5")
string(SUBSTRING "${tail}" ${after} -1 description)
string(SUBSTRING "${text}" 0 ${start} synopsis)
file(WRITE "${PAGE}" "${synopsis}\n${rest}.SH DESCRIPTION\n${description}")
