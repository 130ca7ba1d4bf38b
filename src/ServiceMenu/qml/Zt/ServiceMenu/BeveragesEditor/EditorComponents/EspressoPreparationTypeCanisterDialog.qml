import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0

// The preparation an espresso canister's step makes: a standard espresso or a fresh brew with the espresso group.
// "Next" confirms; closing goes back to the standard espresso.
ZTDialogBase {
    id: root

    property int prepType: AbstractPreparationStep.EspressoPreparation
    readonly property var choices: [
        { "type": AbstractPreparationStep.EspressoPreparation, "text": qsTr("Standard Espresso") + tr.bind,
            "image": "qrc:/Zt/ServiceMenu/images/esPrepCoffeeIcon_neg.png" },
        { "type": AbstractPreparationStep.EspressoFBPreparation,
            "text": qsTr("Fresh Brew with Espresso Group") + tr.bind,
            "image": "qrc:/Zt/ServiceMenu/images/fbPrepCoffeeIcon_neg.png" }
    ]

    signal confirmed()

    function next() {
        confirmed()
        close()
    }

    objectName: "espressoPreparationTypeDialog"
    width: 700
    height: 480
    modalMaskOpacity: 0.5
    onVisibleChanged: {
        if (!visible)
            prepType = AbstractPreparationStep.EspressoPreparation
    }

    Column {
        anchors.top: parent.top
        width: parent.width
        spacing: 15

        Text {
            text: qsTr("Choose preparation type") + tr.bind
            font.pixelSize: 26
            font.bold: true
        }

        Repeater {
            model: root.choices

            Rectangle {
                objectName: "preparationChoice" + index
                width: parent.width
                height: 100
                radius: 8
                color: "#3a6ea5"

                ZTRadioButton {
                    id: radio

                    anchors.left: parent.left
                    anchors.leftMargin: 15
                    anchors.verticalCenter: parent.verticalCenter
                    checked: root.prepType === modelData.type
                    onClicked: root.prepType = modelData.type
                }

                Image {
                    id: icon

                    anchors.left: radio.right
                    anchors.leftMargin: 15
                    anchors.verticalCenter: parent.verticalCenter
                    width: 80
                    height: 80
                    fillMode: Image.PreserveAspectFit
                    source: modelData.image
                }

                Text {
                    anchors.left: icon.right
                    anchors.leftMargin: 15
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.text
                    color: "white"
                    font.pixelSize: 24
                    wrapMode: Text.Wrap
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: root.prepType = modelData.type
                }
            }
        }
    }

    ZTButton {
        objectName: "preparationNextButton"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: 250
        height: 70
        text: qsTr("Next") + tr.bind
        onClicked: root.next()
    }
}
