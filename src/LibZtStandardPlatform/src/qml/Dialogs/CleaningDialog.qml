import QtQuick 2.15
import com.zt 1.0

// The machine rinses or cleans itself: an endless ring, what runs and the cycles left.
MachineStateDialog {
    id: root

    // One turn of the ring, in milliseconds.
    property int turnDuration: 15000
    property real ringValue: 0

    onVisibleChanged: {
        if (visible)
            ringAnimation.restart()
        else
            ringAnimation.stop()
    }

    NumberAnimation {
        id: ringAnimation

        target: root
        property: "ringValue"
        from: 0
        to: 100
        duration: root.turnDuration
        loops: Animation.Infinite
    }

    content: Component {
        Item {
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 30
                width: parent.width - 40
                spacing: 15

                FixedCircleProgressBar {
                    objectName: "cleaningRing"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 200
                    height: 200
                    borderWidth: 20
                    showRotary: false
                    borderColor: "#2060c0"
                    value: root.ringValue
                }

                Text {
                    objectName: "pleaseWaitText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: root.titleTextSize
                    color: root.textColor
                    text: qsTr("Please wait,") + tr.bind
                }

                Text {
                    objectName: "cleaningKindText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: root.titleTextSize
                    color: root.textColor
                    text: (machine.module === CleaningSettings.RinsingBrewerWithTablet ? qsTr("Machine Cleaning")
                                                                                       : qsTr("Machine Rinsing"))
                          + tr.bind
                }

                Text {
                    objectName: "warningText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: root.titleTextSize
                    font.bold: true
                    color: "red"
                    text: qsTr("WARNING!") + tr.bind
                }

                Text {
                    objectName: "waterDispensedText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: root.bodyTextSize
                    color: root.textColor
                    text: qsTr("Water is being dispensed..") + tr.bind
                }

                Text {
                    objectName: "tabletCyclesText"
                    visible: machine.tabletCleaningNumberOfCycle !== 0
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: root.bodyTextSize
                    color: root.textColor
                    text: qsTr("Table Cycle remainder ") + tr.bind + machine.tabletCleaningNumberOfCycle
                }

                Text {
                    objectName: "teaBrewerCyclesText"
                    visible: machine.teabrewerCleaningNumberOfCycle !== 0
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: root.bodyTextSize
                    color: root.textColor
                    text: qsTr("Tea Brewer remainder ") + tr.bind + machine.teabrewerCleaningNumberOfCycle
                }
            }
        }
    }
}
