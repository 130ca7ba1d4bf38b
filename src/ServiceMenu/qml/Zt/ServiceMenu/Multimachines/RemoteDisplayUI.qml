import QtQuick 2.15
import com.zt 1.0
import "../Components"

// An RQ slave's display and keypad: the character grid the slave writes, with its inverted and blinking cells, and
// the twelve keys sent back to it. Shown while its display is set and switched on.
Item {
    id: root

    property var remoteDisplay: null
    readonly property int rowCount: remoteDisplay ? remoteDisplay.rowCount : 0
    readonly property int columnCount: remoteDisplay ? remoteDisplay.columnCount : 0
    property real cellWidth: columnCount > 0 ? Math.floor(Math.min(width, 900) / columnCount) : 0
    property real cellHeight: 36
    property color textColor: "black"
    property color backgroundColor: "white"

    function sendKey(key) {
        return remoteDisplay ? remoteDisplay.sendKey(key) : false
    }

    objectName: "remoteDisplayUI"
    visible: remoteDisplay !== null && remoteDisplay !== undefined && remoteDisplay.enabled
    width: parent ? parent.width : 0
    implicitHeight: content.height

    Column {
        id: content

        width: parent.width
        spacing: 20

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.cellWidth * root.columnCount + 8
            height: root.cellHeight * root.rowCount + 8
            color: root.backgroundColor
            border.color: "#737D8C"
            border.width: 2

            GridView {
                id: grid

                objectName: "remoteDisplayGrid"
                x: 4
                y: 4
                width: root.cellWidth * root.columnCount
                height: root.cellHeight * root.rowCount
                cellWidth: root.cellWidth
                cellHeight: root.cellHeight
                interactive: false
                model: root.remoteDisplay ? root.remoteDisplay.model : null
                delegate: Rectangle {
                    id: cell

                    readonly property bool inverted: command === RemoteDisplay.CmdStrShowInv
                                                     || command === RemoteDisplay.CmdStr_DA_VISUAL_PRG
                    readonly property bool blinking: command === RemoteDisplay.CmdStrBlink
                                                     || command === RemoteDisplay.CmdStr_DA_VISUAL_PRG
                    readonly property bool cleared: command === RemoteDisplay.CmdClearLine
                    property bool phase: false

                    objectName: "remoteDisplayCell" + index
                    width: grid.cellWidth
                    height: grid.cellHeight
                    color: inverted !== phase ? root.textColor : root.backgroundColor

                    Text {
                        id: glyph

                        objectName: "remoteDisplayCellText"
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: "Monospace"
                        font.pixelSize: Math.max(1, Math.floor(grid.cellHeight * 0.7))
                        visible: !cell.cleared
                        text: character
                        color: cell.inverted !== cell.phase ? root.backgroundColor : root.textColor
                    }
                    // A normal blinking cell fades its character in; an inverted one swaps its colours.
                    NumberAnimation {
                        target: glyph
                        property: "opacity"
                        from: 0
                        to: 1
                        duration: 500
                        loops: Animation.Infinite
                        running: cell.blinking && !cell.inverted && root.visible
                        onRunningChanged: {
                            if (!running)
                                glyph.opacity = 1
                        }
                    }
                    Timer {
                        interval: 500
                        repeat: true
                        running: cell.blinking && cell.inverted && root.visible
                        onTriggered: cell.phase = !cell.phase
                        onRunningChanged: {
                            if (!running)
                                cell.phase = false
                        }
                    }
                }
            }
        }

        Grid {
            objectName: "remoteDisplayKeypad"
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 3
            spacing: 10

            Repeater {
                model: [ { label: "1", key: RemoteDisplay.Key1 }, { label: "2", key: RemoteDisplay.Key2 },
                         { label: "3", key: RemoteDisplay.Key3 }, { label: "4", key: RemoteDisplay.Key4 },
                         { label: "5", key: RemoteDisplay.Key5 }, { label: "6", key: RemoteDisplay.Key6 },
                         { label: "7", key: RemoteDisplay.Key7 }, { label: "8 / UP", key: RemoteDisplay.Key8 },
                         { label: "9", key: RemoteDisplay.Key9 }, { label: "0 / DOWN", key: RemoteDisplay.Key0 },
                         { label: "E", key: RemoteDisplay.KeyEnter }, { label: "C", key: RemoteDisplay.KeyEscape } ]

                TechnicalButton {
                    objectName: "remoteDisplayKey" + modelData.label
                    width: 160
                    height: 60
                    text: modelData.label
                    label.fontSizeMode: Text.HorizontalFit
                    label.minimumPixelSize: Math.round(pixelSize * 0.6)
                    onClicked: root.sendKey(modelData.key)
                }
            }
        }
    }
}
