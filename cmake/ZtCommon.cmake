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
# A unity build compiles the sources of one library folder together, up to ZT_UNITY_GROUP_SIZE at a time, which
# costs a fraction of compiling them apart. Turn it off for edit-compile loops on one file.
option(ZT_UNITY_BUILD "Compile each library folder's sources as one translation unit" ON)
set(ZT_UNITY_GROUP_SIZE 16 CACHE STRING "Sources per translation unit of a unity build")

# ccache with the source root as base directory, so that clones in other folders share the cache.
find_program(ZT_CCACHE ccache)
if(ZT_USE_CCACHE AND ZT_CCACHE)
    set(_zt_base "${CMAKE_SOURCE_DIR}")
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${_zt_base} CCACHE_NOHASHDIR=1
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        ${ZT_CCACHE})
endif()

# lld links the several hundred test programs in a fraction of the default linker's time. One thread each:
# the build already runs links side by side, and lld's threads cost more CPU time than they save there.
option(ZT_USE_LLD "Link with lld when it is installed" ON)
find_program(ZT_LLD ld.lld)
if(ZT_USE_LLD AND ZT_LLD)
    add_link_options(-fuse-ld=lld -Wl,--threads=1)
endif()

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Qml Quick QuickControls2 Sql Network Multimedia SerialPort Test
             Concurrent)

# The automatic moc step runs through a wrapper that leaves the compiler's implicit include folders out
# (zt_use_moc_wrapper); without a moc of known location it runs moc itself.
get_target_property(_zt_moc Qt5::moc IMPORTED_LOCATION)
set(ZT_MOC_WRAPPER "")
if(_zt_moc AND CMAKE_HOST_UNIX)
    set(ZT_MOC "${_zt_moc}")
    set(ZT_MOC_SKIP_INCLUDES "")
    foreach(_dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        string(APPEND ZT_MOC_SKIP_INCLUDES " -I${_dir}")
    endforeach()
    set(ZT_MOC_WRAPPER "${CMAKE_BINARY_DIR}/moc-wrapper/moc")
    configure_file("${CMAKE_CURRENT_LIST_DIR}/moc-wrapper.sh.in" "${ZT_MOC_WRAPPER}" @ONLY)
endif()
function(zt_use_moc_wrapper target)
    if(ZT_MOC_WRAPPER)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${ZT_MOC_WRAPPER}")
    endif()
endfunction()

add_compile_definitions(
    QT_NO_FOREACH
    QT_DEPRECATED_WARNINGS
    # Desktop Linux build: simulators stand in for the board.
    OS_LINUX=1
    PLATFORM_DESKTOP=1)

set(ZT_WARNING_FLAGS -Wall -Wextra -Winvalid-pch)
# The test command builds with it: a warning in the project's own sources fails the build. Qt's and the
# system's headers are included as system headers and stay outside it.
option(ZT_WERROR "Treat warnings in the project's own sources as errors" OFF)
if(ZT_WERROR)
    list(APPEND ZT_WARNING_FLAGS -Werror)
endif()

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
# The test programs, their tests/common helpers and the benchmarks are compiled without UBSan's null, alignment
# and vptr checks, which instrument nearly every pointer use and cost a fifth of their compile time; the
# libraries they exercise keep every check, and a null dereference in test code still stops under ASan.
# ZT_TEST_FULL_UBSAN puts them back.
option(ZT_TEST_FULL_UBSAN "Compile the test programs with every UBSan check, like the libraries" OFF)
set(ZT_TEST_COMPILE_FLAGS "")
if(ZT_SANITIZE AND NOT ZT_TEST_FULL_UBSAN)
    set(ZT_TEST_COMPILE_FLAGS -fno-sanitize=null,alignment,vptr)
endif()
# Without ZT_TEST_DEBUG_INFO the same test code is compiled without debug information, a tenth less compile
# time: a sanitizer's backtrace then names the test's functions without their lines, the libraries' frames keep
# theirs. The test command turns it off.
option(ZT_TEST_DEBUG_INFO "Compile the test programs with the build type's debug information" ON)
if(NOT ZT_TEST_DEBUG_INFO)
    list(APPEND ZT_TEST_COMPILE_FLAGS -g0)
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

# zt_unity_groups(<target> <folder> <sources...> [UNITY_EXCLUDE <paths relative to folder...>])
# Groups a target's .cpp files by folder for the unity build, in chunks of ZT_UNITY_GROUP_SIZE (sorted by name,
# so a new file moves only its own folder's chunks). The excluded files define names that clash with another
# file of their folder and are compiled alone.
function(zt_unity_groups target folder)
    cmake_parse_arguments(ARG "" "" "UNITY_EXCLUDE" ${ARGN})
    set(_sources ${ARG_UNPARSED_ARGUMENTS})
    list(FILTER _sources INCLUDE REGEX "\\.cpp$")
    list(SORT _sources)
    set(_excluded "")
    foreach(_ex IN LISTS ARG_UNITY_EXCLUDE)
        if(NOT EXISTS "${folder}/${_ex}")
            message(FATAL_ERROR "${target}: UNITY_EXCLUDE names a missing file: ${_ex}")
        endif()
        list(APPEND _excluded "${folder}/${_ex}")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    foreach(_src IN LISTS _sources)
        if(_src IN_LIST _excluded)
            set_source_files_properties("${_src}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            continue()
        endif()
        file(RELATIVE_PATH _rel "${folder}" "${_src}")
        get_filename_component(_dir "${_rel}" DIRECTORY)
        string(MAKE_C_IDENTIFIER "d_${_dir}" _key)
        if(NOT DEFINED _count_${_key})
            set(_count_${_key} 0)
        endif()
        math(EXPR _chunk "${_count_${_key}} / ${ZT_UNITY_GROUP_SIZE}")
        math(EXPR _count_${_key} "${_count_${_key}} + 1")
        set_source_files_properties("${_src}" PROPERTIES UNITY_GROUP "${_key}_${_chunk}")
    endforeach()
endfunction()

# zt_add_library(<target> FOLDER <dir> EXPORT_BASE <base> [LINKS <libs...>] [UNITY_EXCLUDE <files...>])
# Every .cpp below <dir> (recursively) is compiled; <dir> is the public include root. UNITY_EXCLUDE lists the
# files (relative to <dir>) that cannot join a unity build's group.
function(zt_add_library target)
    cmake_parse_arguments(ARG "" "FOLDER;EXPORT_BASE" "LINKS;EXCLUDE;UNITY_EXCLUDE" ${ARGN})
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
         "${ARG_FOLDER}/*.cpp" "${ARG_FOLDER}/*.h" "${ARG_FOLDER}/*.qrc")
    foreach(_ex IN LISTS ARG_EXCLUDE)
        list(FILTER _sources EXCLUDE REGEX "${_ex}")
    endforeach()
    add_library(${target} SHARED ${_sources})
    zt_use_moc_wrapper(${target})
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
    if(ZT_UNITY_BUILD)
        zt_unity_groups(${target} "${ARG_FOLDER}" ${_sources} UNITY_EXCLUDE ${ARG_UNITY_EXCLUDE})
    endif()
    # Every library precompiled the same Qt headers with the same flags: one header, made once, serves them all.
    # It links only Qt Core, so its macros are a subset of every library's.
    if(ZT_USE_PCH)
        if(NOT TARGET ZtLibraryPch)
            zt_add_pch_owner(ZtLibraryPch LINKS Qt5::Core HEADERS <QObject> <QString> <QStringList> <QByteArray>
                             <QVariant> <QHash> <QMap> <QList> <QVector>)
        endif()
        target_precompile_headers(${target} REUSE_FROM ZtLibraryPch)
    endif()
endfunction()

# Headers every test program includes: precompiled once per library's tests (see zt_add_tests).
set(ZT_TEST_PCH_HEADERS <QtCore> <QtTest> <QSignalSpy> <memory> <functional>)

# zt_add_pch_owner(<owner> LINKS <libs...> DEFINITIONS <defs...> HEADERS <headers...>)
# An object library with the usage requirements of those links and definitions that only compiles the
# precompiled header, for other targets to reuse (REUSE_FROM). A reusing target must define at least the macros
# the owner does (clang refuses a header built with a macro the user lacks), so the owner links only what all of
# them link.
function(zt_add_pch_owner owner)
    cmake_parse_arguments(ARG "" "" "LINKS;DEFINITIONS;HEADERS" ${ARGN})
    add_library(${owner} OBJECT "${PROJECT_SOURCE_DIR}/cmake/PchOwner.cpp")
    target_link_libraries(${owner} PRIVATE ${ARG_LINKS})
    if(ARG_DEFINITIONS)
        target_compile_definitions(${owner} PRIVATE ${ARG_DEFINITIONS})
    endif()
    target_compile_options(${owner} PRIVATE ${ZT_WARNING_FLAGS})
    target_precompile_headers(${owner} PRIVATE ${ARG_HEADERS})
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTORCC OFF)
endfunction()

# zt_add_tests(<library target> [LINKS <libs...>] [PCH <headers...>] [COMMON_UNITY_EXCLUDE <files...>])
# One executable and one CTest test per tests/tst_*.cpp; tests/common/*.cpp become a static helper library
# that higher libraries and the benchmarks may link as <library>TestCommon. With ZT_BUILD_TESTS off only that
# helper library is built. The test programs share one precompiled header: the Qt and standard headers of
# ZT_TEST_PCH_HEADERS and the library's own heavy headers named by PCH. The helper library is a unity build
# like the libraries; COMMON_UNITY_EXCLUDE lists its files (relative to tests/common) compiled alone.
function(zt_add_tests libtarget)
    cmake_parse_arguments(ARG "" "" "LINKS;PCH;COMMON_UNITY_EXCLUDE" ${ARGN})
    file(GLOB _common CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/common/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/common/*.h")
    set(_links ${libtarget} Qt5::Test ${ARG_LINKS})
    file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp")
    if(NOT ZT_BUILD_TESTS)
        set(_tests "")
    endif()
    set(_definitions ZT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data" ZT_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # One precompiled header for the helper library and the test programs alike.
    if(ZT_USE_PCH AND (_common OR _tests))
        zt_add_pch_owner(${libtarget}TestPch LINKS ${_links} DEFINITIONS ${_definitions}
                         HEADERS ${ZT_TEST_PCH_HEADERS} ${ARG_PCH})
        target_compile_options(${libtarget}TestPch PRIVATE ${ZT_TEST_COMPILE_FLAGS})
        if(_common)
            target_include_directories(${libtarget}TestPch PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/common")
        endif()
        # In the libraries' order, lowest first, for the benchmarks to choose from.
        set_property(GLOBAL APPEND PROPERTY ZT_TEST_PCH_OWNERS ${libtarget}TestPch)
    endif()
    if(_common)
        add_library(${libtarget}TestCommon STATIC ${_common})
        zt_use_moc_wrapper(${libtarget}TestCommon)
        zt_rerun_autogen_on_new_files(${libtarget}TestCommon "${_common}")
        target_include_directories(${libtarget}TestCommon PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/common")
        target_link_libraries(${libtarget}TestCommon PUBLIC ${_links})
        target_compile_options(${libtarget}TestCommon PRIVATE ${ZT_WARNING_FLAGS} ${ZT_TEST_COMPILE_FLAGS})
        if(ZT_UNITY_BUILD)
            zt_unity_groups(${libtarget}TestCommon "${CMAKE_CURRENT_SOURCE_DIR}/common" ${_common}
                            UNITY_EXCLUDE ${ARG_COMMON_UNITY_EXCLUDE})
        endif()
        if(ZT_USE_PCH)
            target_compile_definitions(${libtarget}TestCommon PRIVATE ${_definitions})
            target_precompile_headers(${libtarget}TestCommon REUSE_FROM ${libtarget}TestPch)
        endif()
        list(APPEND _links ${libtarget}TestCommon)
    endif()
    if(NOT ZT_BUILD_TESTS)
        return()
    endif()
    foreach(_src IN LISTS _tests)
        get_filename_component(_name "${_src}" NAME_WE)
        set(_exe ${libtarget}_${_name})
        add_executable(${_exe} "${_src}")
        zt_use_moc_wrapper(${_exe})
        target_link_libraries(${_exe} PRIVATE ${_links})
        target_compile_options(${_exe} PRIVATE ${ZT_WARNING_FLAGS} ${ZT_TEST_COMPILE_FLAGS})
        target_compile_definitions(${_exe} PRIVATE ${_definitions})
        if(ZT_USE_PCH)
            target_precompile_headers(${_exe} REUSE_FROM ${libtarget}TestPch)
            # The test's moc output is included by its source; loading the header for the all but empty moc
            # unit would cost more than the unit itself.
            set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${_exe}_autogen/mocs_compilation.cpp"
                                        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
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
