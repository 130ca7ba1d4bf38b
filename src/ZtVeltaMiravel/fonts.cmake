# The fonts the model settings file names, copied from Debian's font packages (scripts/install-deps.sh) into the
# fonts folder of the program's root: share/fonts/ beside the app/ folder that holds the program.
if(NOT DEFINED ZT_MACHINE_ROOT)
    set(ZT_MACHINE_ROOT "${CMAKE_BINARY_DIR}/machine")
endif()
set(ZT_MACHINE_FONTS_DIR "${ZT_MACHINE_ROOT}/share/fonts")

set(_zt_fonts
    truetype/roboto/unhinted/RobotoTTF/Roboto-Light.ttf
    truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf
    truetype/roboto/unhinted/RobotoTTF/Roboto-Italic.ttf
    truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf
    truetype/roboto/unhinted/RobotoCondensed-Regular.ttf
    truetype/noto/NotoKufiArabic-Regular.ttf
    opentype/noto/NotoSansCJK-Regular.ttc
    truetype/open-sans/OpenSans-Bold.ttf
    truetype/open-sans/OpenSans-Semibold.ttf
    truetype/open-sans/OpenSans-Italic.ttf
    truetype/open-sans/OpenSans-Light.ttf
    truetype/open-sans/OpenSans-Regular.ttf
    truetype/tlwg/Garuda.ttf
    truetype/dejavu/DejaVuSans.ttf
    truetype/freefont/FreeSans.ttf
    truetype/freefont/FreeSerif.ttf
    truetype/khmeros/KhmerOS.ttf)

set(_zt_font_outputs "")
foreach(_font IN LISTS _zt_fonts)
    set(_source "/usr/share/fonts/${_font}")
    get_filename_component(_name "${_font}" NAME)
    if(NOT EXISTS "${_source}")
        message(WARNING "Font ${_source} is missing (scripts/install-deps.sh installs it); the program will not find ${_name}")
        continue()
    endif()
    add_custom_command(OUTPUT "${ZT_MACHINE_FONTS_DIR}/${_name}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${ZT_MACHINE_FONTS_DIR}"
        COMMAND ${CMAKE_COMMAND} -E copy "${_source}" "${ZT_MACHINE_FONTS_DIR}/${_name}"
        DEPENDS "${_source}"
        VERBATIM)
    list(APPEND _zt_font_outputs "${ZT_MACHINE_FONTS_DIR}/${_name}")
endforeach()
add_custom_target(ZtVeltaMiravelFonts ALL DEPENDS ${_zt_font_outputs})
