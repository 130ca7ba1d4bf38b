import QtQuick 2.15

// A picture that acts as a button; it shows sourceWhenPressed while pressed when one is given.
Item {
    id: root

    property url source: ""
    property url sourceWhenPressed: ""
    property url sourceWhenDefault: ""
    property alias image: picture
    property alias fillMode: picture.fillMode
    readonly property alias pressed: mouse.pressed

    signal clicked()
    signal pressAndHold()

    implicitWidth: picture.implicitWidth
    implicitHeight: picture.implicitHeight
    opacity: enabled ? 1 : 0.5

    Image {
        id: picture

        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        source: {
            if (mouse.pressed && root.sourceWhenPressed != "")
                return root.sourceWhenPressed
            if (root.source != "")
                return root.source
            return root.sourceWhenDefault
        }
    }

    MouseArea {
        id: mouse

        anchors.fill: parent
        onClicked: root.clicked()
        onPressAndHold: root.pressAndHold()
    }
}
