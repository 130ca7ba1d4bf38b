import QtQuick 2.15

// A flickable with a position bar.
Flickable {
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
