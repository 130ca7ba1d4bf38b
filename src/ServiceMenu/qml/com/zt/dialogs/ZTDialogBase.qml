import QtQuick 2.15
import com.zt 1.0

// A modal dialog: a framed box centred in its parent with an optional title bar and close button; the
// children and the content component fill its body.
ZTModalItem {
    id: root

    property bool showTitleBar: true
    property bool canBeClosed: false
    property Component content: null
    property alias contentItem: contentLoader.item
    // Where the content component is shown; dialogs with a layout of their own move it.
    property Item contentHolder: bodyArea
    property alias bodyArea: bodyArea
    property color backgroundColor: "white"
    property color borderColor: "#808080"
    property int borderWidth: 2
    property real radius: 10
    property color titleBarColor: "#3a6ea5"
    property color titleColor: "white"
    property int titlePixelSize: 30
    property int titleBarHeight: 60
    property int margins: 15
    default property alias body: bodyArea.data

    width: 600
    height: 400
    anchors.centerIn: parent

    Rectangle {
        objectName: "dialogFrame"
        anchors.fill: parent
        color: root.backgroundColor
        border.color: root.borderColor
        border.width: root.borderWidth
        radius: root.radius

        // Taps on the box stay in the dialog.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
    }

    Rectangle {
        id: titleBar

        objectName: "dialogTitleBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: root.borderWidth
        // A long title wraps (three lines at most) and the bar grows with it.
        height: root.showTitleBar ? Math.max(root.titleBarHeight, titleText.implicitHeight + 10) : 0
        visible: root.showTitleBar
        color: root.titleBarColor
        radius: root.radius

        Text {
            id: titleText

            objectName: "dialogTitle"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: root.margins
            anchors.rightMargin: root.canBeClosed ? root.titleBarHeight : root.margins
            verticalAlignment: Text.AlignVCenter
            text: root.title
            color: root.titleColor
            font.pixelSize: root.titlePixelSize
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }

    Rectangle {
        id: closeButton

        objectName: "dialogCloseButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: root.borderWidth + 5
        width: 50
        height: 50
        radius: 25
        visible: root.canBeClosed
        color: closeMouse.pressed ? "#a0a0a0" : "#d0d0d0"
        z: 10

        Text {
            anchors.centerIn: parent
            text: "X"
            font.pixelSize: 26
            font.bold: true
        }

        MouseArea {
            id: closeMouse

            anchors.fill: parent
            onClicked: root.close()
        }
    }

    Item {
        id: bodyArea

        objectName: "dialogBody"
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: root.margins
        anchors.topMargin: root.showTitleBar ? root.margins : Math.max(root.margins, root.canBeClosed ? 55 : 0)
    }

    Loader {
        id: contentLoader

        objectName: "dialogContent"
        parent: root.contentHolder
        anchors.fill: parent
        sourceComponent: root.content
    }
}
