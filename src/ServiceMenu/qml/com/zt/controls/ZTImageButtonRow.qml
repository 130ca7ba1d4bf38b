import QtQuick 2.15

// A row with a picture button at the right.
ZTRowBase {
    id: root

    property url image: ""

    signal clicked()

    ZTImageButton {
        objectName: "rowImageButton"
        anchors.fill: parent
        anchors.margins: 5
        source: root.image
        enabled: root.enabled
        onClicked: root.clicked()
    }
}
