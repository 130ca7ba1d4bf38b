# The copyright texts of the Debian packages the program links, copied from /usr/share/doc/<package>/copyright into
# the licences folder of the program's root (share/zt/licenses/<package>/copyright), which the technician menu
# browses.
set(ZT_MACHINE_LICENSES_DIR "${ZT_MACHINE_ROOT}/share/zt/licenses")

set(_zt_licensed_packages
    libqt5core5a
    libqt5gui5
    libqt5network5
    libqt5qml5
    libqt5qmlmodels5
    libqt5quick5
    libqt5quickcontrols2-5
    libqt5sql5
    libqt5sql5-sqlite
    libqt5multimedia5
    libqt5serialport5
    libqt5concurrent5
    libqt5webengine5
    libqt5webenginecore5
    libsqlite3-0
    libqrencode4
    libssl3
    zlib1g
    libstdc++6
    libgcc-s1
    libc6)

set(_zt_license_outputs "")
foreach(_package IN LISTS _zt_licensed_packages)
    set(_source "/usr/share/doc/${_package}/copyright")
    if(NOT EXISTS "${_source}")
        message(WARNING "Copyright text ${_source} is missing; the licences folder will not hold ${_package}")
        continue()
    endif()
    set(_target "${ZT_MACHINE_LICENSES_DIR}/${_package}/copyright")
    add_custom_command(OUTPUT "${_target}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${ZT_MACHINE_LICENSES_DIR}/${_package}"
        COMMAND ${CMAKE_COMMAND} -E copy "${_source}" "${_target}"
        DEPENDS "${_source}"
        VERBATIM)
    list(APPEND _zt_license_outputs "${_target}")
endforeach()
add_custom_target(ZtVeltaMiravelLicenses ALL DEPENDS ${_zt_license_outputs})
