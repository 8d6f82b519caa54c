# SPDX-License-Identifier: MIT
# quiltora_add_test(name SOURCES a.cpp ... LIBS target ... [LABEL folder] [TIMEOUT s])
# One executable per test file, run by ctest offscreen with a private configuration folder
# (Qt's file dialogs write their history there) and a timeout, so a stuck modal dialog fails.
set(QUILTORA_TEST_HOME "${CMAKE_BINARY_DIR}/test-home")

function(quiltora_add_test name)
    cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    if(NOT T_LABEL)
        get_filename_component(T_LABEL "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE quiltora_options ${T_LIBS})
    target_compile_definitions(${name} PRIVATE
        QUILTORA_TESTIMAGES_DIR="${CMAKE_SOURCE_DIR}/../shared/testimages"
        QUILTORA_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        LABELS "${T_LABEL}"
        TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${QUILTORA_TEST_HOME}/config;XDG_CACHE_HOME=${QUILTORA_TEST_HOME}/cache;XDG_DATA_HOME=${QUILTORA_TEST_HOME}/data;XDG_RUNTIME_DIR=${QUILTORA_TEST_HOME}/runtime;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()

file(MAKE_DIRECTORY "${QUILTORA_TEST_HOME}/runtime")
file(CHMOD "${QUILTORA_TEST_HOME}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
