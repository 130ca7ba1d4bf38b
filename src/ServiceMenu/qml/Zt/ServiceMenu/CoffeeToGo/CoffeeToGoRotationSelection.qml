import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The coffee-to-go rotation groups: the spirals the module takes turns on. The switch and the group edits change
// the settings at once; a save stores them, a discard reloads them.
ConfigurationView {
    id: root

    readonly property var settings: currentConfig ? currentConfig.coffeeToGoSettings : null

    objectName: "coffeeToGoRotationSelection"
    action: MenuItem.ActionCoffeeToGoRotationSelection
    title: qsTr("CoffeeToGo Rotation Group Selections") + tr.bind
    subtitle: qsTr("CoffeeToGo rotation group selections settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    availabilityCondition: hasConfiguration && settings !== null && settings.enabled
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
    }

    content: TechnicalPageContent {
        id: page

        // Spiral edits do not announce themselves: the group texts follow this count.
        property int revision: 0
        property var editedGroup: null
        property string editedBefore: ""

        function init() {
            rotationRow.initialValue = root.settings ? root.settings.rotationSelectionEnabled : false
            rotationRow.checked = rotationRow.initialValue
            modified = false
            revision++
        }

        function openSpirals(group) {
            editedGroup = group
            editedBefore = group.spiralsInGroupToString()
            spiralDialog.visible = true
        }

        function closeSpirals() {
            spiralDialog.visible = false
            if (editedGroup && editedGroup.spiralsInGroupToString() !== editedBefore)
                modified = true
            editedGroup = null
            revision++
        }

        onPageCompleted: init()
        onPageShown: init()
        onPageHidden: spiralDialog.visible = false
        onSave: {
            logger.qmlEventLogParameter(qsTr("CoffeeToGo rotation selections saved") + tr.bind)
            var saved = root.currentConfig ? root.currentConfig.saveCoffeeToGoSettings() : false
            guiManager.serviceMenuModule.displaySaveToast(saved)
            init()
        }
        onDiscard: {
            if (root.currentConfig)
                root.currentConfig.loadCoffeeToGoSettings()
            guiManager.displayToast(qsTr("Restore data") + tr.bind)
            init()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: rotationRow

                objectName: "coffeeToGoRotationEnabled"
                width: parent.width
                label: qsTr("Rotation Selections") + tr.bind
                description: qsTr("Enable/Disable rotation selections") + tr.bind
                onCheckedChangedByUser: {
                    if (root.settings)
                        root.settings.rotationSelectionEnabled = checked
                    page.modified = true
                }
            }
            Repeater {
                model: rotationRow.checked && root.settings ? root.settings.coffeeToGoSpiralsGroupsList : []

                Column {
                    objectName: "coffeeToGoGroup" + index
                    width: parent.width
                    spacing: 5

                    Text {
                        objectName: "coffeeToGoGroupSpirals"
                        width: parent.width
                        wrapMode: Text.Wrap
                        font.pixelSize: 24
                        text: qsTr("Spiral in group: ") + tr.bind + (page.revision, modelData.spiralsInGroupToString())
                    }
                    Row {
                        anchors.right: parent.right
                        spacing: 10

                        TechnicalButton {
                            objectName: "coffeeToGoAddSpiral"
                            width: 300
                            height: 60
                            text: qsTr("Add spiral") + tr.bind
                            onClicked: page.openSpirals(modelData)
                        }
                        TechnicalButton {
                            objectName: "coffeeToGoRemoveGroup"
                            width: 300
                            height: 60
                            text: qsTr("Remove group") + tr.bind
                            label.fontSizeMode: Text.HorizontalFit
                            label.minimumPixelSize: Math.round(pixelSize * 0.6)
                            onClicked: {
                                // The group's entry goes with the group: the page is marked first.
                                page.modified = true
                                root.settings.removeGroup(modelData)
                            }
                        }
                    }
                }
            }
            TechnicalButton {
                objectName: "coffeeToGoAddGroup"
                visible: rotationRow.checked
                width: 400
                height: 60
                text: qsTr("Add new group") + tr.bind
                onClicked: {
                    if (root.settings && root.settings.addGroup)
                        page.modified = true
                }
            }
        }

        Rectangle {
            id: spiralDialog

            objectName: "coffeeToGoSpiralDialog"
            visible: false
            z: 10
            width: spiralColumn.width + 40
            height: spiralColumn.height + 40
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            color: "white"
            border.color: "#737D8C"
            border.width: 2
            radius: 6

            Column {
                id: spiralColumn

                x: 20
                y: 20
                spacing: 10

                Grid {
                    columns: 4
                    spacing: 10

                    Repeater {
                        model: [ 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33 ]

                        TechnicalButton {
                            // The button's spiral is its label minus ten.
                            readonly property int spiral: modelData - 10
                            readonly property bool lit: page.editedGroup !== null
                                                        && (page.revision, page.editedGroup.containSpiral(spiral))

                            objectName: "coffeeToGoSpiral" + modelData
                            width: 100
                            height: 60
                            text: String(modelData)
                            normalColor: lit ? "lightgreen" : "#737D8C"
                            textColor: lit ? "black" : "white"
                            onClicked: {
                                if (!page.editedGroup)
                                    return
                                if (lit)
                                    page.editedGroup.removeSpiral(spiral)
                                else
                                    page.editedGroup.addSpiral(spiral)
                                page.revision++
                            }
                        }
                    }
                }
                Row {
                    spacing: 10

                    TechnicalButton {
                        objectName: "coffeeToGoSpiralsClear"
                        width: 200
                        height: 60
                        text: qsTr("Clear") + tr.bind
                        onClicked: {
                            if (!page.editedGroup)
                                return
                            var labels = [ 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33 ]
                            for (var i = 0; i < labels.length; ++i)
                                page.editedGroup.removeSpiral(labels[i] - 10)
                            page.revision++
                        }
                    }
                    TechnicalButton {
                        objectName: "coffeeToGoSpiralsOk"
                        width: 200
                        height: 60
                        text: qsTr("Ok") + tr.bind
                        onClicked: page.closeSpirals()
                    }
                }
            }
        }
    }
}
