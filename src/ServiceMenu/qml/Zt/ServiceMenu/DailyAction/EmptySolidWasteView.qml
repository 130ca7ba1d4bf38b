import QtQuick 2.15
import com.zt 1.0
import ".."
import "../Components"

// The solid waste bin: its fill level, and the reset of the waste counter once the bin is emptied. Shown on models
// with solid waste; it opens while the waste counter is in use.
InputOutputSettingsView {
    id: root

    readonly property bool counterUsed: machineSettings !== null
                                        && machineSettings.wasteBucketFull !== machineSettings.solidWasteCountNotUsed

    objectName: "emptySolidWasteView"
    action: MenuItem.ActionSolidWasteEmpty
    title: qsTr("Empty Solid Waste") + tr.bind
    subtitle: qsTr("Emptying solid waste") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_solidWaste2.png"
    saveDiscardVisible: false
    hidden: hardware === null || !hardware.hasSolidWaste
    extraCondition: counterUsed
    extraRefusal: qsTr("Solid waste counter management is disabled. Please enable it") + tr.bind

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property bool alarm: root.machineHub !== null
                                          && (root.machineHub.isSolidWasteWarning || root.machineHub.isSolidWasteFull)
            readonly property int percent: root.machineHub !== null ? root.machineHub.percentOfSolidWaste : 0

            function resetCounter() {
                root.machineHub.solidWasteCount = 0
                root.logEvent(qsTr("Reset solid waste") + tr.bind)
                root.toast(qsTr("Solid waste reset succeed") + tr.bind)
            }

            objectName: "emptySolidWasteBody"

            Column {
                width: parent.width
                spacing: 20

                Item {
                    width: parent.width
                    height: 20
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 40

                    // The bin's outline over its content, filled from the bottom.
                    Item {
                        width: 100
                        height: 120

                        Rectangle {
                            objectName: "solidWasteFill"
                            x: 12
                            width: 76
                            height: 98 * Math.min(100, Math.max(0, page.percent)) / 100
                            y: 114 - height
                            color: "#6d4c41"
                        }
                        Image {
                            source: "qrc:/qml/images/canisters/solid_waste.png"
                        }
                    }
                    Image {
                        objectName: "coffeePad"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.hardware !== null && root.hardware.isCoffeePadWasteVisible
                        source: "qrc:/qml/images/canisters/coffee_pad.png"
                    }
                }
                Text {
                    objectName: "solidWastePercent"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.title3FontPixelSize : 30
                    font.bold: true
                    color: page.alarm ? "darkred" : "darkgreen"
                    text: page.percent + "%"
                }
                TechnicalButton {
                    objectName: "resetSolidWaste"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width - 40, 600)
                    height: 80
                    text: qsTr("Reset solid waste counter") + tr.bind
                    onClicked: page.resetCounter()
                }
            }
        }
    }
}
