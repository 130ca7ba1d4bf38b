import QtQuick 2.15

// A row with a button at the right.
ZTRowBase {
    id: root

    property string buttonText: ""
    property alias button: rowButton

    signal clicked()

    ZTButton {
        id: rowButton

        objectName: "rowButton"
        anchors.fill: parent
        anchors.margins: 5
        text: root.buttonText
        enabled: root.enabled
        onClicked: root.clicked()
    }
}
