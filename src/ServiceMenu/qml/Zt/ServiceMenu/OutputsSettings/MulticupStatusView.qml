import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The live status of the multicup unit's sub-devices, one tile each; a tile flashes when its status changes.
MulticupView {
    id: root

    objectName: "multicupStatusView"
    action: MenuItem.ActionMulticupStatusView
    title: qsTr("Multicup Status") + tr.bind
    saveDiscardVisible: false
    // Read again whenever the machine's active failures change.
    readonly property bool boardFailure: typeof machine !== "undefined" && machine !== null
                                         && machine.activeFailuresList !== undefined
                                         && machine.isFailureActuatorBoardActive()

    availabilityCondition: hasConfiguration && !boardFailure

    content: TechnicalPageContent {
        id: page

        readonly property var device: root.manager ? root.manager.device : null
        readonly property color darkColor: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "#404040"
        readonly property color lightColor: typeof techStyle !== "undefined" && techStyle ? techStyle.lightColor1 : "white"

        Grid {
            objectName: "multicupStatusGrid"
            width: parent.width
            columns: 1
            spacing: root.vSpacing

            Repeater {
                model: page.device ? page.device.multicupSubDevicesStatusList : []

                Rectangle {
                    id: tile

                    readonly property var subDevice: modelData
                    readonly property int status: subDevice.status
                    // The first status is shown without a flash.
                    property bool started: false
                    property alias flash: flash

                    objectName: "multicupStatus" + index
                    width: parent.width
                    height: 70
                    radius: 6
                    color: page.lightColor
                    border.color: page.darkColor

                    onStatusChanged: {
                        if (started)
                            flash.restart()
                    }
                    Component.onCompleted: started = true

                    ColorAnimation {
                        id: flash

                        target: tile
                        property: "color"
                        from: page.darkColor
                        to: page.lightColor
                        duration: 800
                    }
                    Text {
                        objectName: "multicupStatusName"
                        anchors.left: parent.left
                        anchors.leftMargin: 15
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.subDevice.name + tr.bind
                        font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                        color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                    }
                    Text {
                        objectName: "multicupStatusText"
                        anchors.right: parent.right
                        anchors.rightMargin: 15
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.subDevice.statusToString(tile.status) + tr.bind
                        font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                        color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                    }
                }
            }
        }
    }
}
