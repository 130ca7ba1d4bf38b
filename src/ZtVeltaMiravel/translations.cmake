# The program's translation catalogues, compiled with lrelease from the .ts files of translations/ into the
# translations folder beside the program, where the translator looks for them: the general catalogue of the
# family's libraries ("ZT-freestanding_") and the model's own ("ZT-VeltaMiravel_"), one of each per language.
# English is the source language: its catalogues hold only what the source texts lack (none today).
# The build never rewrites the .ts files; `ninja ZtVeltaMiravelTranslationsUpdate` extracts the program's texts
# into them again with lupdate.
find_package(Qt5 5.15 REQUIRED COMPONENTS LinguistTools)
if(NOT DEFINED ZT_MACHINE_ROOT)
    set(ZT_MACHINE_ROOT "${CMAKE_BINARY_DIR}/machine")
endif()
set(ZT_MACHINE_TRANSLATIONS_DIR "${ZT_MACHINE_ROOT}/app/bin/translations")
set(_zt_ts_dir "${CMAKE_CURRENT_SOURCE_DIR}/translations")

file(GLOB _zt_ts_files CONFIGURE_DEPENDS "${_zt_ts_dir}/*.ts")
set_source_files_properties(${_zt_ts_files} PROPERTIES OUTPUT_LOCATION "${ZT_MACHINE_TRANSLATIONS_DIR}")
qt5_add_translation(_zt_qm_files ${_zt_ts_files} OPTIONS -silent)

# Regional variants the model offers read the catalogues of their language until they have their own.
set(_zt_translation_variants
    English_en_UK:English_en_US English_en_UK:English_en_CA English_en_UK:English_en_AU
    English_en_UK:English_en_ZA English_en_UK:English_en_PR
    German_de_DE:German_de_AT French_fr_FR:French_fr_SN)
foreach(_variant IN LISTS _zt_translation_variants)
    string(REPLACE ":" ";" _pair "${_variant}")
    list(GET _pair 0 _language)
    list(GET _pair 1 _regional)
    foreach(_prefix ZT-freestanding_ ZT-VeltaMiravel_)
        set(_source "${ZT_MACHINE_TRANSLATIONS_DIR}/${_prefix}${_language}.qm")
        if(EXISTS "${_zt_ts_dir}/${_prefix}${_regional}.ts" OR NOT EXISTS "${_zt_ts_dir}/${_prefix}${_language}.ts")
            continue()
        endif()
        set(_target "${ZT_MACHINE_TRANSLATIONS_DIR}/${_prefix}${_regional}.qm")
        add_custom_command(OUTPUT "${_target}"
            COMMAND ${CMAKE_COMMAND} -E copy "${_source}" "${_target}"
            DEPENDS "${_source}"
            VERBATIM)
        list(APPEND _zt_qm_files "${_target}")
    endforeach()
endforeach()
add_custom_target(ZtVeltaMiravelTranslations ALL DEPENDS ${_zt_qm_files})

# Extraction: the libraries' texts into the general catalogues, the program's and its customer package's into the
# model's. Locations are left out, so that a catalogue changes only when a text does.
set(_zt_general_sources)
foreach(_folder LibZtTools/src LibZtHardwareClasses/src LibZtDodivevav/src LibZtHardware/src LibZtPayment/src
        LibZtStatistics/src LibZtCore/src LibZtGui/src LibZtBeveragesEditor/src LibZtStandardPlatform/src
        ServiceMenu/qml)
    if(EXISTS "${PROJECT_SOURCE_DIR}/src/${_folder}")
        list(APPEND _zt_general_sources "${PROJECT_SOURCE_DIR}/src/${_folder}")
    endif()
endforeach()
set(_zt_specific_sources "${CMAKE_CURRENT_SOURCE_DIR}/main.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/src"
    "${CMAKE_CURRENT_SOURCE_DIR}/qml")
foreach(_folder src view)
    if(EXISTS "${PROJECT_SOURCE_DIR}/src/VeltaMiravelGuiPackage/${_folder}")
        list(APPEND _zt_specific_sources "${PROJECT_SOURCE_DIR}/src/VeltaMiravelGuiPackage/${_folder}")
    endif()
endforeach()
set(_zt_update_commands)
set(_zt_check_plan)
foreach(_ts IN LISTS _zt_ts_files)
    get_filename_component(_name "${_ts}" NAME_WE)
    if(_name MATCHES "^ZT-freestanding_")
        set(_sources ${_zt_general_sources})
    else()
        set(_sources ${_zt_specific_sources})
    endif()
    # The language from the file name's locale part (English_en_UK: en_GB, the source language).
    string(REGEX REPLACE "^.*_([a-z]+_[A-Z]+)$" "\\1" _locale "${_name}")
    set(_options -locations none -extensions cpp,h,qml,js -source-language en_GB)
    if(_locale STREQUAL "en_UK")
        list(APPEND _options -target-language en_GB -pluralonly)
    else()
        list(APPEND _options -target-language "${_locale}")
    endif()
    set(_list "${CMAKE_CURRENT_BINARY_DIR}/${_name}.lupdate")
    string(REPLACE ";" "\n" _list_content "${_sources}")
    file(CONFIGURE OUTPUT "${_list}" CONTENT "${_list_content}\n")
    list(APPEND _zt_update_commands COMMAND Qt5::lupdate -silent ${_options} "@${_list}" -ts "${_ts}")
    string(APPEND _zt_check_plan "${_ts}\t${_list}\t${_options}\n")
endforeach()
add_custom_target(ZtVeltaMiravelTranslationsUpdate ${_zt_update_commands} VERBATIM)

# The check of CI: extracting into copies of the catalogues, with the same options, adds no text.
if(ZT_BUILD_TESTS)
    find_program(ZT_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
    set(_zt_check_plan_file "${CMAKE_CURRENT_BINARY_DIR}/translations-check.plan")
    file(CONFIGURE OUTPUT "${_zt_check_plan_file}" CONTENT "${_zt_check_plan}")
    add_test(NAME ZtVeltaMiravel_translations_complete
        COMMAND "${ZT_PYTHON3}" "${CMAKE_CURRENT_SOURCE_DIR}/tests/tools/translations_complete.py"
            --lupdate "$<TARGET_FILE:Qt5::lupdate>" --plan "${_zt_check_plan_file}")
endif()
