import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../Components"

// The cup type fitted to each multicup column, with a test of the cup catcher at the column, and the priorities
// between the columns that recipes use.
MulticupView {
    id: root

    objectName: "multicupCupForColumnView"
    action: MenuItem.ActionMulticupCupForColumnView
    //: Title for menu for mapping cups to columns
    title: qsTr("Cup For Column") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var manager: root.manager
        readonly property var columns: manager ? manager.columns : []
        readonly property var cupTypes: manager ? manager.cupTypes : []
        readonly property bool catcherDisabled: manager !== null && manager.cupCatcherDisabled
        readonly property bool failureBusy: manager !== null
                                            && (manager.moduleFailureActive || manager.moduleFailureResetRunning)
        readonly property var connectionTexts: ["--", "==", ">=1", ">=2", ">=3", ">=4"]
        readonly property bool anyColumnUsed: {
            for (var i = 0; i < columns.length; ++i) {
                if (columns[i].isUsed)
                    return true
            }
            return false
        }
        // The row of the test running, and its result.
        property Item testedRow: null
        property bool testPassed: false

        function cupRowsModified() {
            for (var i = 0; i < cupRows.count; ++i) {
                var row = cupRows.itemAt(i)
                if (row && row.combo.modified)
                    return true
            }
            return false
        }

        function connectionsModified() {
            for (var i = 0; i < priorityRows.count; ++i) {
                var row = priorityRows.itemAt(i)
                if (row && row.connectionsModified)
                    return true
            }
            return false
        }

        function startTest(row) {
            testedRow = row
            testDialog.show()
            // The dialog shows before the catcher moves.
            Qt.callLater(runTest)
        }

        function runTest() {
            var row = testedRow
            if (!row)
                return
            var column = row.column
            var passed = column.cup !== null
                    && machine.testGripperPositionWithCol(column.cup.gripperPosition, row.number)
                    && !(manager && manager.moduleFailureActive)
            testPassed = passed
            row.testColor = passed ? "green" : "red"
            testEnd.restart()
        }

        function clearTestColour(row) {
            if (row)
                row.testColor = ""
        }

        modified: cupRowsModified() || connectionsModified()

        onDiscard: {
            for (var i = 0; i < cupRows.count; ++i)
                cupRows.itemAt(i).combo.reset()
            for (var j = 0; j < priorityRows.count; ++j)
                priorityRows.itemAt(j).resetConnections()
        }
        onSave: {
            if (!manager)
                return
            var i
            var saved = true
            for (i = 0; i < cupRows.count; ++i) {
                var row = cupRows.itemAt(i)
                if (!row.combo.modified)
                    continue
                var chosen = row.combo.currentModelItem
                var previous = row.column.cup
                row.column.cup = chosen ? manager.cupFromId(chosen.id) : null
                if (!manager.saveColumn(i)) {
                    // The column keeps its stored cup, the row the choice for another try.
                    row.column.cup = previous
                    saved = false
                    continue
                }
                row.combo.reset()
                clearTestColour(row)
            }
            // The columns stay stored when the board misses a position: the technician is told.
            for (i = 0; i < cupRows.count; ++i)
                saved = machine.sendGripperPositionInColumn(i + 1) && saved
            for (i = 0; i < priorityRows.count; ++i)
                saved = priorityRows.itemAt(i).storeConnections() && saved
            if (!saved)
                guiManager.serviceMenuModule.displaySaveToast(false)
        }

        Timer {
            id: testEnd

            interval: 1000
            onTriggered: {
                testDialog.close()
                guiManager.displayToast(page.testPassed ? qsTr("Test passed.") + tr.bind : qsTr("Test failed.") + tr.bind)
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Repeater {
                id: cupRows

                model: page.columns

                Item {
                    id: cupRow

                    readonly property var column: modelData
                    readonly property int number: index + 1
                    readonly property alias combo: combo
                    property string testColor: ""

                    objectName: "columnRow" + index
                    width: parent.width
                    height: 70
                    enabled: !page.catcherDisabled
                    onVisibleChanged: {
                        if (!visible)
                            testColor = ""
                    }

                    Connections {
                        target: cupRow.column

                        // A column that loses its cup shows none again.
                        function onCupChanged() {
                            if (cupRow.column.cup === null)
                                combo.reset()
                        }
                    }

                    Text {
                        id: columnLabel

                        objectName: "columnLabel"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        // Wide enough for the whole text: the column's number is not hidden under the box.
                        width: Math.max(parent.width * 0.3, implicitWidth + 10)
                        text: qsTr("Column number %1").arg(cupRow.number) + tr.bind
                        font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                        color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                    }
                    ZTComboBoxWithDialog {
                        id: combo

                        objectName: "columnCup"
                        anchors.left: columnLabel.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.32
                        height: 60
                        model: page.cupTypes
                        useDataName: true
                        initialValue: cupRow.column.cup ? cupRow.column.cup.name : ""
                        //: Title of dialog for selecting cup type for physical column
                        dialogTitle: qsTr("Select cup for column number %1").arg(cupRow.number) + tr.bind
                        dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                        color: typeof techStyle !== "undefined" && techStyle ? techStyle.lightColor1 : "white"
                    }
                    Text {
                        objectName: "columnPosition"
                        anchors.left: combo.right
                        anchors.right: testButton.left
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: cupRow.column.cup ? String(cupRow.column.cup.gripperPosition) : "00"
                        font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                        color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                    }
                    TechnicalButton {
                        id: testButton

                        objectName: "columnTest"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 140
                        text: qsTr("Test") + tr.bind
                        enabled: !page.modified && cupRow.column.cup !== null && !page.failureBusy
                        checked: cupRow.testColor !== ""
                        checkedColor: cupRow.testColor !== "" ? cupRow.testColor : "#f29400"
                        onClicked: page.startTest(cupRow)
                    }
                }
            }

            Text {
                objectName: "prioritiesHeading"
                width: parent.width
                topPadding: 20
                text: qsTr("Columns priorities") + tr.bind
                font.bold: true
                font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
            }
            Text {
                objectName: "noPriorities"
                width: parent.width
                visible: !page.anyColumnUsed
                text: qsTr("Set the desired column / glass in the recipe menu \nto view the priorities") + tr.bind
                wrapMode: Text.Wrap
                font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
            }
            Row {
                objectName: "prioritiesHeader"
                visible: page.anyColumnUsed
                spacing: 10
                leftPadding: 160

                Repeater {
                    model: 5

                    Text {
                        width: 110
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Col.%1").arg(index + 1) + tr.bind
                        font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                        color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                    }
                }
            }
            Repeater {
                id: priorityRows

                model: page.anyColumnUsed ? page.columns : []

                Row {
                    id: priorityRow

                    readonly property var column: modelData
                    readonly property int number: index + 1
                    // Read by the page's modified state: a property, still readable while the row goes.
                    readonly property bool connectionsModified: {
                        for (var i = 0; i < connectionBoxes.count; ++i) {
                            var box = connectionBoxes.itemAt(i)
                            if (box && box.modified)
                                return true
                        }
                        return false
                    }

                    function modifiedConnections() {
                        var changed = []
                        for (var i = 0; i < connectionBoxes.count; ++i) {
                            var box = connectionBoxes.itemAt(i)
                            if (box && box.modified)
                                changed.push(box)
                        }
                        return changed
                    }

                    function resetConnections() {
                        for (var i = 0; i < connectionBoxes.count; ++i)
                            connectionBoxes.itemAt(i).combo.reset()
                    }

                    // False when the column's store was refused: the connections keep their stored values, the
                    // boxes the edit.
                    function storeConnections() {
                        var changed = modifiedConnections()
                        if (changed.length === 0 || !page.manager)
                            return true
                        var owner = -1
                        var previous = []
                        for (var i = 0; i < changed.length; ++i) {
                            previous.push(changed[i].entry.connection)
                            changed[i].entry.connection = changed[i].combo.currentValue
                            owner = changed[i].entry.column
                        }
                        if (!page.manager.saveColumn(owner - 1)) {
                            for (var k = 0; k < changed.length; ++k)
                                changed[k].entry.connection = previous[k]
                            return false
                        }
                        for (var j = 0; j < changed.length; ++j)
                            changed[j].combo.reset()
                        return true
                    }

                    objectName: "priorityRow" + index
                    visible: column.isUsed
                    spacing: 10

                    Text {
                        objectName: "priorityLabel"
                        width: 150
                        anchors.verticalCenter: parent.verticalCenter
                        text: "#%1: %2".arg(priorityRow.number)
                                       .arg(priorityRow.column.cup ? priorityRow.column.cup.name : "---")
                        elide: Text.ElideRight
                        font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                        color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                    }
                    Repeater {
                        id: connectionBoxes

                        model: priorityRow.column.connections

                        Item {
                            readonly property var entry: modelData
                            readonly property alias combo: connectionCombo
                            readonly property bool modified: connectionCombo.visible && connectionCombo.modified

                            objectName: "connection" + index
                            width: 110
                            height: 60

                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: 5
                                visible: !connectionCombo.visible
                                border.color: "#808080"
                                radius: 4
                            }
                            ZTComboBoxWithDialog {
                                id: connectionCombo

                                objectName: "connectionCombo"
                                anchors.fill: parent
                                visible: modelData.connectedColumn !== modelData.column
                                model: page.connectionTexts
                                initialValue: modelData.connection
                                dialogTitle: qsTr("Select connection type between columns ") + tr.bind
                                dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                                color: typeof techStyle !== "undefined" && techStyle ? techStyle.lightColor1 : "white"
                            }
                        }
                    }
                }
            }
        }

        ZTDialogBase {
            id: testDialog

            objectName: "cupCatcherTestDialog"
            parent: page.Window.window ? page.Window.window.contentItem : page
            showTitleBar: false
            height: 200

            Text {
                anchors.centerIn: parent
                font.pixelSize: 26
                text: qsTr("Testing cup catcher...") + tr.bind
            }
        }
    }
}
