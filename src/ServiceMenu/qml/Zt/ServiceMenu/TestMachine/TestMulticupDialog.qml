import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../Components"

// The multicup test inside the manual test page: a release per column, the column movement up and down; the
// test passes when the movements and the release of every column of the unit succeeded.
ZTDialogBase {
    id: root

    // The manual test page hosting the dialog.
    property var host: null
    readonly property var erogation: machine.erogationManager
    readonly property var multicup: machine.multicupManager
    readonly property var columns: multicup ? multicup.columns : []
    // Each column's release and the two movements: undefined until tried, then its result.
    property var releases: ({})
    property var up: undefined
    property var down: undefined
    readonly property color okColor: "#00b050"
    readonly property color failedColor: "red"
    readonly property color idleColor: "#737D8C"
    readonly property bool passed: {
        if (up !== true || down !== true || columns.length === 0)
            return false
        for (var i = 0; i < columns.length; ++i) {
            if (releases[columns[i].id] !== true)
                return false
        }
        return true
    }

    objectName: "testMulticupDialog"
    title: qsTr("Test multicup") + tr.bind
    width: 700
    height: 520

    function start() {
        releases = ({})
        up = undefined
        down = undefined
        show()
    }

    function cupInTheWay() {
        var sensor = typeof cupSensor !== "undefined" && cupSensor !== null && cupSensor.isCupPresent === true
        return sensor || (multicup !== null && multicup.isCupBlockedInMulticup)
    }

    function release(index) {
        var column = columns[index]
        if (!column.available) {
            if (host && host.failedDialog)
                host.failedDialog.delayedShow()
            return
        }
        if (cupInTheWay()) {
            guiManager.displayToast(qsTr("Please remove cup and try again.") + tr.bind)
            return
        }
        var results = Object.assign({}, releases)
        results[column.id] = erogation.testComponents(ErogationManager.ComponentsTestMulticupReleaseColumn1
                                                    + column.id - 1)
        releases = results
    }

    function moveUp() {
        up = erogation.testComponents(ErogationManager.ComponentsTestMulticupColumnMovementUp)
    }

    function moveDown() {
        down = erogation.testComponents(ErogationManager.ComponentsTestMulticupColumnMovementDown)
    }

    function finish() {
        var ok = passed
        close()
        erogation.testComponents(ErogationManager.ComponentsTestForceStop)
        if (host)
            host.showTestResult(ok)
    }

    Column {
        anchors.fill: parent
        spacing: 12

        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 3
            spacing: 12

            Repeater {
                model: root.columns

                TechnicalButton {
                    objectName: "multicupColumn" + modelData.id
                    width: 200
                    height: 70
                    pixelSize: 20
                    text: qsTr("COL %1 - %2").arg(modelData.id).arg(modelData.cup ? modelData.cup.name : "---")
                          + tr.bind
                    normalColor: root.releases[modelData.id] === true ? root.okColor : root.failedColor
                    onClicked: root.release(index)
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12

            TechnicalButton {
                objectName: "multicupPinUp"
                width: 200
                height: 70
                pixelSize: 20
                text: qsTr("PIN UP") + tr.bind
                normalColor: root.up === undefined ? root.idleColor : root.up ? root.okColor
                                                                                      : root.failedColor
                onClicked: root.moveUp()
            }
            TechnicalButton {
                objectName: "multicupPinDown"
                width: 200
                height: 70
                pixelSize: 20
                text: qsTr("PIN DOWN") + tr.bind
                normalColor: root.down === undefined ? root.idleColor : root.down ? root.okColor
                                                                                          : root.failedColor
                onClicked: root.moveDown()
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12

            TechnicalButton {
                objectName: "multicupCancel"
                width: 200
                height: 60
                text: qsTr("Cancel") + tr.bind
                onClicked: root.finish()
            }
            TechnicalButton {
                objectName: "multicupOk"
                width: 200
                height: 60
                text: qsTr("Ok") + tr.bind
                onClicked: root.finish()
            }
        }
    }
}
