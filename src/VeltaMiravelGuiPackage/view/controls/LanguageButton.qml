import QtQuick 2.15

// One language of the footer: its flag, opaque when it is the current language.
Item {
    id: button

    property QtObject language: null
    readonly property int languageValue: language ? language.value : -1
    readonly property bool current: language !== null && guiManager.currentLanguage !== null
                                    && guiManager.currentLanguage.language === language.language

    // Flags by QLocale::Language value.
    readonly property var flags: ({
        6: "albania", 14: "basque", 24: "catalan", 27: "croatia", 28: "czechrepublic", 30: "netherlands",
        31: "uk", 37: "france", 42: "germany", 58: "italy", 90: "poland", 91: "portugal", 96: "russia",
        109: "slovenia", 111: "spain", 129: "ukraine"
    })

    width: 119
    height: 64
    opacity: current ? 1 : 0.1

    Image {
        objectName: "languageFlag"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: {
            var stem = button.flags[button.languageValue]
            if (stem !== undefined)
                return "qrc:/veltamiravelguipackage/images/flags/flag_" + stem + ".png"
            return button.language ? button.language.sourceImg : ""
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (button.language)
                guiManager.setCurrentLanguageFromId(button.language.value)
        }
    }
}
