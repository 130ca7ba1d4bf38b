import QtQuick 2.15

// A list view with a position bar.
ListView {
    id: root

    property alias scrollbar: bar

    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ZTScrollBar {
        id: bar

        parent: root
        flickable: root
    }
}
