import QtQuick 2.15
import com.zt.controls 1.0
import com.zt.dialogs 1.0

// The technician's quick questions on leaving the menu; left alone it leaves the technician menu.
ZTDialogBase {
    id: root

    // Without an answer for this long the technician menu is left, in milliseconds.
    property alias timeoutInterval: timeout.interval

    signal reloaded()
    signal emptyWastBucket()
    signal rinseMachine()
    signal exitServiceMenu()

    title: qsTr("Fast Actions") + tr.bind
    width: appLayout ? appLayout.confirmDialogsWidth * 1.5 : 0
    height: appLayout ? appLayout.confirmDialogsHeight * 2 : 0

    onVisibleChanged: {
        if (visible)
            timeout.restart()
        else
            timeout.stop()
    }

    Timer {
        id: timeout

        interval: 30000
        onTriggered: {
            root.exitServiceMenu()
            root.close()
        }
    }

    content: Component {
        Item {
            Column {
                anchors.centerIn: parent
                width: parent.width - 40
                spacing: 15

                Repeater {
                    model: [
                        { name: "reloaded", label: QT_TR_NOOP("Have you reloaded ?") },
                        { name: "emptyWastBucket", label: QT_TR_NOOP("Have you emptied the waste bucket ?") },
                        { name: "rinseMachine", label: QT_TR_NOOP("Do you want to rinse the machine ?") },
                        { name: "exitServiceMenu", label: QT_TR_NOOP("Confirm Exit from Technical Menu") }
                    ]

                    ZTButton {
                        objectName: modelData.name + "Button"
                        width: parent.width
                        text: qsTr(modelData.label) + tr.bind
                        onClicked: {
                            timeout.stop()
                            root[modelData.name]()
                            root.close()
                        }
                    }
                }
            }
        }
    }
}
