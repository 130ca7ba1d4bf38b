import QtQuick 2.15
import com.zt 1.0

// The "Multicup" menu level: the multicup pages the definition places below it. Shown on models with multicup
// support; available with a configuration whose physical layout holds the multicup kit.
MenuNode {
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property bool kitPresent: editor !== null && editor.physicalMachine !== null
                                       && editor.physicalMachine.hasMulticup

    objectName: "multicupMenu"
    action: MenuItem.ActionMulticupMenu
    //: Title for menu containing settings for multicup feature
    title: qsTr("Multicup") + tr.bind
    //: Subtitle for multicup submenus
    subtitle: qsTr("Cup types, Parameters, Priority Management") + tr.bind
    iconSource: "qrc:/com/zt/beverageseditor/gfx/cupIcon.png"
    hidden: !(settings !== null && settings.hasMultiCupSupport === true)
    availabilityCondition: hasConfiguration && kitPresent
    onAvailabilityErrorTriggered: guiManager.displayToast(
                                      qsTr("Multicup kit is not present, enable it in physical layout menu") + tr.bind)
}
