import QtQuick 2.15
import com.zt.dialogs 1.0
import "../controls"

// Why the tapped category cannot be used; closes itself after a while.
ZTDialogBase {
    id: dialog

    readonly property QtObject category: userSelectionManager.currentCategory
    readonly property var failures: category ? category.productsFailures : []
    property alias closeInterval: closeTimer.interval

    width: mainWindow.width * 0.8
    height: mainWindow.height * 0.25
    canBeClosed: true
    showTitleBar: false

    onOpened: closeTimer.restart()
    onClosed: closeTimer.stop()

    Timer {
        id: closeTimer

        objectName: "categoryUnavailableTimer"
        interval: 15000
        onTriggered: dialog.close()
    }

    Column {
        anchors.fill: parent
        spacing: 10

        VMText {
            objectName: "categoryUnavailableName"
            width: parent.width
            font.pixelSize: 36
            font.bold: true
            text: dialog.category ? dialog.category.translatedName : ""
        }
        VMText {
            objectName: "categoryUnavailableText"
            width: parent.width
            font.pixelSize: 30
            text: qsTr("Category unavailable") + tr.bind
        }
        VMText {
            objectName: "categoryUnavailableFailures"
            width: parent.width
            font.pixelSize: 24
            visible: dialog.failures.length > 0
            text: {
                var lines = [qsTr("Related failure list:")]
                for (var i = 0; i < dialog.failures.length; ++i)
                    lines.push(qsTr(dialog.failures[i]))
                return lines.join("\n") + tr.bind
            }
        }
    }
}
