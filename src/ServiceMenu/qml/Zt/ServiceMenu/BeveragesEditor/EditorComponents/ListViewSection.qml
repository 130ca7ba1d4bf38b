import QtQuick 2.15

// A section title of a list with an optional subtitle; the border is left out on small layouts.
Item {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    readonly property bool smallLayout: typeof appLayout !== "undefined" && appLayout !== null
                                        && appLayout.isSmall === true
    property alias text: title.text
    property alias subtitle: subtitleText.text
    property int wrapMode: Text.NoWrap
    property int elide: Text.ElideRight

    width: parent ? parent.width : 0
    height: texts.height + 20

    // The border image draws only its bottom edge, laid over that strip alone (see ListViewDelegate).
    BorderImage {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 3
        visible: !root.smallLayout
        source: "qrc:/com/zt/beverageseditor/gfx/rowBorder.png"
        border { left: 3; top: 0; right: 3; bottom: 3 }
    }
    Column {
        id: texts

        anchors { left: parent.left; right: parent.right; margins: 10; verticalCenter: parent.verticalCenter }

        Text {
            id: title

            width: parent.width
            wrapMode: root.wrapMode
            elide: root.elide
            font.bold: true
            font.pixelSize: root.technicalStyle && root.technicalStyle.body1FontPixelSize !== undefined
                            ? root.technicalStyle.body1FontPixelSize : 22
        }
        Text {
            id: subtitleText

            width: parent.width
            visible: text !== ""
            wrapMode: root.wrapMode
            elide: root.elide
            color: "#707070"
            font.pixelSize: title.font.pixelSize * 0.8
        }
    }
}
