import QtQuick 2.15
import com.zt 1.0
import "../Components"

// A multicup page: shown while the physical layout holds the multicup kit, with the machine's multicup manager.
ConfigurationView {
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property var manager: typeof machine !== "undefined" && machine ? machine.multicupManager : null

    iconSource: "qrc:/com/zt/beverageseditor/gfx/cupIcon.png"
    hidden: !(editor !== null && editor.physicalMachine !== null && editor.physicalMachine.hasMulticup)
}
