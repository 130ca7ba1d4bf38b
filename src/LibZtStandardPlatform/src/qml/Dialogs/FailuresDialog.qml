import QtQuick 2.15
import com.zt.controls 1.0
import com.zt.dialogs 1.0

// A test aid: every failure of the physical machine as a check box that sets or clears it.
ZTDialogBase {
    id: root

    readonly property var failures: configurationManager.hasConfiguration
        ? configurationManager.configuration.physicalMachine.failureModuleFilter : []

    width: appLayout ? appLayout.dialogsWidth : 0
    height: appLayout ? appLayout.dialogsHeight : 0
    title: qsTr("SET FAILURES") + tr.bind

    content: Component {
        Item {
            ListView {
                id: list

                objectName: "failureList"
                anchors.fill: parent
                anchors.margins: 20
                anchors.bottomMargin: 100
                clip: true
                spacing: 5
                model: root.visible ? root.failures : []

                delegate: Row {
                    spacing: 20
                    height: 60

                    ZTCheckBox {
                        objectName: "failureCheckBox_" + modelData.idEnum
                        anchors.verticalCenter: parent.verticalCenter
                        checked: machine.isFailureActive(modelData.idEnum)
                        onClicked: machine.simulateFailure(modelData.idEnum, checked)
                    }

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: appStyle.body1FontPixelSize
                        text: modelData.translatedName + tr.bind
                    }
                }
            }

            ZTButton {
                objectName: "failuresCloseButton"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10
                width: 300
                text: qsTr("Close") + tr.bind
                onClicked: root.close()
            }
        }
    }
}
