import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "Components"

// The level counting of each powder canister (neither espresso nor syrup): whether its level is counted down, its
// weight when full and the weight under which it is in threshold. Save writes every canister's level settings and
// stores the canisters.
InputOutputSettingsView {
    id: root

    objectName: "canisterLevelSettings"
    action: MenuItem.ActionCanisterLevelSettings
    title: qsTr("Canister Level") + tr.bind
    subtitle: qsTr("Canister Settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_canisterLevel.png"

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property real rowHeight: 90
            readonly property real headerHeight: 130
            readonly property real columnWidth: 200
            readonly property int labelPixelSize: typeof techStyle !== "undefined" && techStyle
                                                  ? techStyle.body1FontPixelSize : 20
            readonly property bool counterForEspresso: typeof isCounterForEspresso !== "undefined"
                                                       && isCounterForEspresso === true
            // The canisters shown, read when the page is shown.
            property var canisters: []

            function init() {
                var shown = []
                var physical = root.physicalMachine
                if (physical) {
                    var list = physical.sortedInstantCanistersList
                    for (var i = 0; i < list.length; ++i) {
                        var canister = list[i]
                        if (!canister.isEspressoCanister && !canister.isSyrupCanister)
                            shown.push(canister)
                    }
                }
                canisters = shown
                for (var j = 0; j < columns.count; ++j) {
                    var column = columns.itemAt(j)
                    if (column)
                        column.reset()
                }
            }

            function anyModified() {
                for (var i = 0; i < columns.count; ++i) {
                    var column = columns.itemAt(i)
                    if (column && column.modified)
                        return true
                }
                return false
            }

            function saveAll() {
                for (var i = 0; i < columns.count; ++i) {
                    var column = columns.itemAt(i)
                    if (!column)
                        continue
                    column.store()
                    if (column.fullWeight === 0)
                        root.toast(column.canisterName + qsTr(" WARNING weight when full set to 0") + tr.bind)
                }
                root.logEvent(qsTr("Canister level setting save") + tr.bind)
                var saved = root.configuration !== null && root.configuration.saveCanisters()
                if (saved)
                    root.toast(qsTr("Modifications saved") + tr.bind)
                else
                    root.saveToast(false)
                init()
            }

            objectName: "canisterLevelBody"
            modified: anyModified()
            onPageShown: init()
            onPageCompleted: init()
            onSave: saveAll()
            onDiscard: {
                init()
                root.toast(qsTr("Restore last saved data") + tr.bind)
            }

            Row {
                width: parent.width
                spacing: 10

                Column {
                    id: labels

                    width: Math.min(320, page.width * 0.3)

                    Item {
                        width: parent.width
                        height: page.headerHeight
                    }
                    ZTRowBase {
                        id: counterLabel

                        objectName: "decounterEnableLabel"
                        width: parent.width
                        height: Math.max(page.rowHeight, implicitHeight)
                        controlWidth: 0
                        labelPixelSize: page.labelPixelSize
                        label: qsTr("Decounter Enable") + tr.bind
                        description: qsTr("If checked magage for canister level is enabled") + tr.bind
                    }
                    ZTRowBase {
                        objectName: "sensorPresentLabel"
                        width: parent.width
                        visible: false
                        controlWidth: 0
                        labelPixelSize: page.labelPixelSize
                        label: qsTr("Sensor Present") + tr.bind
                        description: qsTr("If checked hw sensor is enabled") + tr.bind
                    }
                    ZTRowBase {
                        id: fullLabel

                        objectName: "gramsFullLabel"
                        width: parent.width
                        height: Math.max(page.rowHeight, implicitHeight)
                        controlWidth: 0
                        labelPixelSize: page.labelPixelSize
                        label: qsTr("Grams Full Canister") + tr.bind
                        description: qsTr("Liter / Grams conversion") + tr.bind
                    }
                    ZTRowBase {
                        id: thresholdLabel

                        objectName: "gramsThresholdLabel"
                        width: parent.width
                        height: Math.max(page.rowHeight, implicitHeight)
                        controlWidth: 0
                        labelPixelSize: page.labelPixelSize
                        label: qsTr("Grams Empty Treshold") + tr.bind
                        description: qsTr("Set grams for switch canister in treshold state") + tr.bind
                    }
                }

                // The canisters side by side, moved sideways when they do not fit.
                Flickable {
                    objectName: "canisterColumns"
                    width: parent.width - labels.width - parent.spacing
                    height: labels.height
                    contentWidth: canisterRow.width
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Row {
                        id: canisterRow

                        spacing: 10

                        Repeater {
                            id: columns

                            model: page.canisters

                            Column {
                                id: column

                                readonly property var canister: modelData
                                readonly property var level: canister ? canister.threshold : null
                                //: $User:Canisters
                                readonly property string canisterName: canister ? qsTr(canister.name) + tr.bind : ""
                                readonly property bool counted: counterBox.checked
                                readonly property int fullWeight: Math.round(fullPicker.value)
                                readonly property bool modified: counterBox.modified || sensorBox.modified
                                                                 || fullPicker.modified || thresholdPicker.modified

                                function reset() {
                                    if (!level)
                                        return
                                    counterBox.initialValue = level.emptyCheckEnabled
                                    sensorBox.initialValue = level.levelSensorEnabled
                                    fullPicker.initialValue = level.weightWhenFull
                                    thresholdPicker.initialValue = level.gramsEmptyTreshold
                                    counterBox.reset()
                                    sensorBox.reset()
                                    fullPicker.reset()
                                    thresholdPicker.reset()
                                }

                                function store() {
                                    if (!level)
                                        return
                                    level.emptyCheckEnabled = counterBox.checked
                                    level.levelSensorEnabled = sensorBox.checked
                                    level.weightWhenFull = Math.round(fullPicker.value)
                                    level.gramsEmptyTreshold = Math.round(thresholdPicker.value)
                                    level.init()
                                }

                                objectName: "canisterLevel" + index
                                width: page.columnWidth
                                Component.onCompleted: reset()

                                Text {
                                    objectName: "canisterName"
                                    width: parent.width
                                    height: 40
                                    text: column.canisterName
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    elide: Text.ElideRight
                                    font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                                    color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                                }
                                Item {
                                    width: parent.width
                                    height: 90

                                    Image {
                                        id: emptyPicture

                                        anchors.centerIn: parent
                                        height: parent.height
                                        fillMode: Image.PreserveAspectFit
                                        source: "qrc:/instantCanister.png"
                                    }
                                    // The full picture over the empty one, as high as the level left.
                                    Item {
                                        anchors.bottom: emptyPicture.bottom
                                        anchors.horizontalCenter: emptyPicture.horizontalCenter
                                        width: emptyPicture.paintedWidth
                                        height: emptyPicture.paintedHeight
                                                * Math.min(1, Math.max(0, column.level ? column.level.percentOfSize / 100 : 0))
                                        clip: true

                                        Image {
                                            anchors.bottom: parent.bottom
                                            width: emptyPicture.paintedWidth
                                            height: emptyPicture.paintedHeight
                                            fillMode: Image.PreserveAspectFit
                                            source: "qrc:/instantCanisterFull.png"
                                        }
                                    }
                                }
                                Item {
                                    width: parent.width
                                    height: counterLabel.height

                                    ZTCheckBox {
                                        id: counterBox

                                        objectName: "decounterEnable"
                                        anchors.centerIn: parent
                                        visible: !(column.canister && column.canister.isGrinderCanister())
                                                 || page.counterForEspresso
                                    }
                                }
                                Item {
                                    width: parent.width
                                    height: page.rowHeight
                                    visible: false

                                    ZTCheckBox {
                                        id: sensorBox

                                        objectName: "sensorPresent"
                                        anchors.centerIn: parent
                                        enabled: counterBox.checked
                                    }
                                }
                                Item {
                                    width: parent.width
                                    height: fullLabel.height

                                    ZTHPicker {
                                        id: fullPicker

                                        objectName: "gramsFull"
                                        anchors.centerIn: parent
                                        width: parent.width - 10
                                        height: 50
                                        pixelSize: 20
                                        min: 0
                                        max: 5000
                                        stepValue: 100
                                        enabled: counterBox.checked
                                        // A full weight below the threshold takes the threshold down with it.
                                        onValueChanged: {
                                            if (thresholdPicker.value > value)
                                                thresholdPicker.value = value
                                        }
                                    }
                                }
                                Item {
                                    width: parent.width
                                    height: thresholdLabel.height

                                    ZTHPicker {
                                        id: thresholdPicker

                                        objectName: "gramsThreshold"
                                        anchors.centerIn: parent
                                        width: parent.width - 10
                                        height: 50
                                        pixelSize: 20
                                        min: 0
                                        max: fullPicker.value
                                        stepValue: 25
                                        enabled: counterBox.checked && fullPicker.value !== 0
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
