import QtQuick 2.15
import com.zt.controls 1.0

// The style of the root window's screens: the GUI customisation's font sizes and colours where it sets them,
// the shared style's own values where it does not.
ZTStyle {
    id: style

    readonly property QtObject customization: typeof guiCustomization !== "undefined" ? guiCustomization : null
    // The shared style's values, the fallbacks.
    readonly property ZTStyle base: ZTStyle {}

    lightColor3: colourOr(customization ? customization.lightColor3 : "", "white")
    darkColor3: colourOr(customization ? customization.darkColor3 : "", base.darkColor2)

    function sizeOr(size, fallback) {
        return size > 0 ? size : fallback
    }

    function colourOr(colour, fallback) {
        return colour !== undefined && colour !== null && String(colour) !== "" ? colour : fallback
    }

    lightColor1: colourOr(customization ? customization.lightColor1 : "", base.lightColor1)
    lightColor2: colourOr(customization ? customization.lightColor2 : "", base.lightColor2)
    darkColor1: colourOr(customization ? customization.darkColor1 : "", base.darkColor1)
    darkColor2: colourOr(customization ? customization.darkColor2 : "", base.darkColor2)
    textLightColor1: lightColor1
    textLightColor2: lightColor2
    textDarkColor1: darkColor1
    textDarkColor2: darkColor2

    huge1FontPixelSize: sizeOr(customization ? customization.huge1Size : 0, base.huge1FontPixelSize)
    huge2FontPixelSize: sizeOr(customization ? customization.huge2Size : 0, base.huge2FontPixelSize)
    huge3FontPixelSize: sizeOr(customization ? customization.huge3Size : 0, base.huge3FontPixelSize)
    title1FontPixelSize: sizeOr(customization ? customization.title1Size : 0, base.title1FontPixelSize)
    title2FontPixelSize: sizeOr(customization ? customization.title2Size : 0, base.title2FontPixelSize)
    title3FontPixelSize: sizeOr(customization ? customization.title3Size : 0, base.title3FontPixelSize)
    title4FontPixelSize: sizeOr(customization ? customization.title4Size : 0, base.title4FontPixelSize)
    title5FontPixelSize: sizeOr(customization ? customization.title5Size : 0, base.title5FontPixelSize)
    body1FontPixelSize: sizeOr(customization ? customization.body1Size : 0, base.body1FontPixelSize)
    body2FontPixelSize: sizeOr(customization ? customization.body2Size : 0, base.body2FontPixelSize)
    body3FontPixelSize: sizeOr(customization ? customization.body3Size : 0, base.body3FontPixelSize)
    body4FontPixelSize: sizeOr(customization ? customization.body4Size : 0, base.body4FontPixelSize)
    body5FontPixelSize: sizeOr(customization ? customization.body5Size : 0, base.body5FontPixelSize)
    body6FontPixelSize: sizeOr(customization ? customization.body6Size : 0, base.body6FontPixelSize)
    body7FontPixelSize: sizeOr(customization ? customization.body7Size : 0, base.body7FontPixelSize)
    body8FontPixelSize: sizeOr(customization ? customization.body8Size : 0, base.body8FontPixelSize)
    body9FontPixelSize: sizeOr(customization ? customization.body9Size : 0, base.body9FontPixelSize)
    body10FontPixelSize: sizeOr(customization ? customization.body10Size : 0, base.body10FontPixelSize)
    body11FontPixelSize: sizeOr(customization ? customization.body11Size : 0, base.body11FontPixelSize)
    body12FontPixelSize: sizeOr(customization ? customization.body12Size : 0, base.body12FontPixelSize)
    body13FontPixelSize: sizeOr(customization ? customization.body13Size : 0, base.body13FontPixelSize)
    body14FontPixelSize: sizeOr(customization ? customization.body14Size : 0, base.body14FontPixelSize)
    body15FontPixelSize: sizeOr(customization ? customization.body15Size : 0, base.body15FontPixelSize)
    body16FontPixelSize: sizeOr(customization ? customization.body16Size : 0, base.body16FontPixelSize)
    body17FontPixelSize: sizeOr(customization ? customization.body17Size : 0, base.body17FontPixelSize)
}
