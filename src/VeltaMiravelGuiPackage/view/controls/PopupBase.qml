import QtQuick 2.15

// A timed message over its parent: dims it, swallows its touches and shows the text on a panel.
Item {
    id: popup

    property bool closable: true
    property int showDuration: 7000
    readonly property bool isShowTimerActive: showTimer.running
    property string content: ""
    default property alias panelData: panel.data

    signal closed()
    signal showTimerChanged()
    signal showTimeout()

    function show() { visible = true }
    function hide() { visible = false }
    function close() { visible = false }

    anchors.fill: parent
    visible: false
    z: 50

    onVisibleChanged: {
        if (visible) {
            showTimer.restart()
        } else {
            showTimer.stop()
            closed()
        }
    }

    Timer {
        id: showTimer

        interval: popup.showDuration
        onRunningChanged: popup.showTimerChanged()
        onTriggered: {
            popup.showTimeout()
            popup.hide()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.6
    }

    MouseArea {
        anchors.fill: parent
    }

    Image {
        id: panel

        objectName: "popupPanel"
        anchors.centerIn: parent
        width: 900
        height: 600
        source: "qrc:/veltamiravelguipackage/images/popup_panel.png"

        VMText {
            objectName: "popupText"
            anchors.fill: parent
            anchors.margins: 60
            color: "white"
            font.pixelSize: appStyle ? appStyle.title2FontPixelSize : 45
            text: popup.content
        }

        Image {
            objectName: "popupCloseButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 10
            width: 70
            height: 70
            visible: popup.closable
            source: "qrc:/veltamiravelguipackage/images/close.png"

            MouseArea {
                anchors.fill: parent
                onClicked: popup.close()
            }
        }
    }
}
