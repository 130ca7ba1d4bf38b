import QtQuick 2.15

// A canister's level: the canister filled to its percentage, the percentage ("N.A" when unknown, below 0) and the
// canister's name.
Item {
    id: gauge

    property real percentage: 0
    property string name: qsTr("Canister") + tr.bind
    property color fillColor: "#737D8C"
    // The height of the canister's inside that a full canister fills.
    readonly property int fillHeight: 74
    readonly property int filledHeight: Math.round(fillHeight * Math.max(0, Math.min(100, percentage)) / 100)
    readonly property string percentageText: percentage < 0 ? "N.A" : Math.round(percentage) + "%"

    width: 65
    height: 155

    Rectangle {
        id: canister

        objectName: "canisterBody"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 4
        width: 50
        height: gauge.fillHeight + 6
        radius: 4
        color: "transparent"
        border.color: "#5C636D"
        border.width: 3

        Rectangle {
            objectName: "canisterLevel"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 3
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 6
            height: gauge.filledHeight
            color: gauge.fillColor
        }
    }
    Text {
        objectName: "canisterPercentage"
        anchors.top: canister.bottom
        anchors.topMargin: 4
        anchors.horizontalCenter: parent.horizontalCenter
        font.pixelSize: 20
        text: gauge.percentageText
    }
    Text {
        objectName: "canisterName"
        anchors.bottom: parent.bottom
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        font.pixelSize: 16
        text: gauge.name
    }
}
