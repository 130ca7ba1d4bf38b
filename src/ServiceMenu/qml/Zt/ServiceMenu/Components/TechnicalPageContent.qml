import QtQuick 2.15

// The body of a technician page: the frame's save, discard, save as and go back arrive as its signals; the page
// hears when it shows, hides, is created and destroyed.
Item {
    id: root

    property bool modified: false

    signal save()
    signal discard()
    signal saveAs()
    signal goBack()
    signal pageShown()
    signal pageHidden()
    signal pageCompleted()
    signal pageDestruction()

    width: parent ? parent.width : 0
    implicitHeight: childrenRect.height

    onVisibleChanged: {
        if (visible)
            pageShown()
        else
            pageHidden()
    }
    Component.onCompleted: pageCompleted()
    Component.onDestruction: pageDestruction()
}
