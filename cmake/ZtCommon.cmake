# Shared build settings of every deliverable.
include_guard(GLOBAL)
include(GenerateExportHeader)

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(ZT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ZT_SANITIZE_THREAD "Build with ThreadSanitizer (not together with ZT_SANITIZE)" OFF)
option(ZT_USE_CCACHE "Compile through ccache when it is installed" ON)
option(ZT_USE_PCH "Precompile the common Qt headers" ON)

# ccache with the source root as base directory, so that clones in other folders share the cache.
find_program(ZT_CCACHE ccache)
if(ZT_USE_CCACHE AND ZT_CCACHE)
    set(_zt_base "${CMAKE_SOURCE_DIR}")
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${_zt_base} CCACHE_NOHASHDIR=1
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        ${ZT_CCACHE})
endif()

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Qml Quick QuickControls2 Sql Network Multimedia SerialPort Test
             Concurrent)

add_compile_definitions(
    QT_NO_FOREACH
    QT_DEPRECATED_WARNINGS
    # Desktop Linux build: simulators stand in for the board.
    OS_LINUX=1
    PLATFORM_DESKTOP=1)

set(ZT_WARNING_FLAGS -Wall -Wextra)

# Where the build stages the program: the application folder app/bin, with the QML modules in its plugins/.
if(NOT DEFINED ZT_MACHINE_ROOT)
    set(ZT_MACHINE_ROOT "${CMAKE_BINARY_DIR}/machine")
endif()
set(ZT_QML_PLUGINS_DIR "${ZT_MACHINE_ROOT}/app/bin/plugins")

if(ZT_SANITIZE AND ZT_SANITIZE_THREAD)
    message(FATAL_ERROR "ZT_SANITIZE and ZT_SANITIZE_THREAD cannot be combined")
endif()
if(ZT_SANITIZE)
    set(ZT_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${ZT_SANITIZER_FLAGS})
    add_link_options(${ZT_SANITIZER_FLAGS})
endif()
if(ZT_SANITIZE_THREAD)
    set(ZT_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
    add_compile_options(${ZT_SANITIZER_FLAGS})
    add_link_options(${ZT_SANITIZER_FLAGS})
endif()

# Ninja's autogen step misses headers added after the first build of a target: when the globbed file list
# changes, drop its stamp so moc runs again.
function(zt_rerun_autogen_on_new_files target files)
    set(_list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_files.txt")
    set(_old "")
    if(EXISTS "${_list_file}")
        file(READ "${_list_file}" _old)
    endif()
    if(NOT _old STREQUAL "${files}")
        file(WRITE "${_list_file}" "${files}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    endif()
endfunction()

# zt_add_library(<target> FOLDER <dir> EXPORT_BASE <base> [LINKS <libs...>])
# Every .cpp below <dir> (recursively) is compiled; <dir> is the public include root.
function(zt_add_library target)
    cmake_parse_arguments(ARG "" "FOLDER;EXPORT_BASE" "LINKS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
         "${ARG_FOLDER}/*.cpp" "${ARG_FOLDER}/*.h" "${ARG_FOLDER}/*.qrc")
    foreach(_ex IN LISTS ARG_EXCLUDE)
        list(FILTER _sources EXCLUDE REGEX "${_ex}")
    endforeach()
    add_library(${target} SHARED ${_sources})
    zt_rerun_autogen_on_new_files(${target} "${_sources}")
    string(TOLOWER "${ARG_EXPORT_BASE}" _base_lower)
    generate_export_header(${target} BASE_NAME ${ARG_EXPORT_BASE}
                           EXPORT_FILE_NAME "${CMAKE_CURRENT_BINARY_DIR}/exports/${_base_lower}_export.h")
    target_include_directories(${target} PUBLIC "${ARG_FOLDER}" "${CMAKE_CURRENT_BINARY_DIR}/exports")
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    target_compile_options(${target} PRIVATE ${ZT_WARNING_FLAGS})
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib"
        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
    if(ZT_USE_PCH)
        target_precompile_headers(${target} PRIVATE <QObject> <QString> <QStringList> <QByteArray> <QVariant>
                                  <QHash> <QMap> <QList> <QVector>)
    endif()
endfunction()

# zt_add_tests(<library target> [LINKS <libs...>])
# One executable and one CTest test per tests/tst_*.cpp; tests/common/*.cpp become a static helper library
# that higher libraries and the benchmarks may link as <library>TestCommon. With ZT_BUILD_TESTS off only that
# helper library is built.
function(zt_add_tests libtarget)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    file(GLOB _common CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/common/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/common/*.h")
    set(_links ${libtarget} Qt5::Test ${ARG_LINKS})
    if(_common)
        add_library(${libtarget}TestCommon STATIC ${_common})
        zt_rerun_autogen_on_new_files(${libtarget}TestCommon "${_common}")
        target_include_directories(${libtarget}TestCommon PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/common")
        target_link_libraries(${libtarget}TestCommon PUBLIC ${_links})
        target_compile_options(${libtarget}TestCommon PRIVATE ${ZT_WARNING_FLAGS})
        list(APPEND _links ${libtarget}TestCommon)
    endif()
    if(NOT ZT_BUILD_TESTS)
        return()
    endif()
    file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
    foreach(_src IN LISTS _tests)
        get_filename_component(_name "${_src}" NAME_WE)
        set(_exe ${libtarget}_${_name})
        add_executable(${_exe} "${_src}")
        target_link_libraries(${_exe} PRIVATE ${_links})
        target_compile_options(${_exe} PRIVATE ${ZT_WARNING_FLAGS})
        target_compile_definitions(${_exe} PRIVATE
            ZT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
            ZT_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
        set_target_properties(${_exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
        set(_work "${CMAKE_BINARY_DIR}/testwork/${_exe}")
        file(MAKE_DIRECTORY "${_work}")
        add_test(NAME ${_exe} COMMAND ${_exe} WORKING_DIRECTORY "${_work}")
        set_tests_properties(${_exe} PROPERTIES
            LABELS "${libtarget}"
            TIMEOUT 300
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Rome;LC_ALL=C.UTF-8;HOME=${_work};TMPDIR=${_work};XDG_RUNTIME_DIR=${_work};QT_LOGGING_RULES=qt.qpa.*=false;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")
    endforeach()
endfunction()
