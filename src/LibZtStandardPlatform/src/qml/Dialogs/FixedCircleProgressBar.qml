import QtQuick 2.15

// A ring gauge drawn as two clipped half circles: it fills clockwise (or the other way) from the top in
// proportion to the value, red below its maximum and green at it, with a knob at the end of the arc.
Item {
    id: gauge

    property real min: 0
    property real max: 100
    property real value: 0
    property int borderWidth: 30
    property color borderColor: colorFor(value, max)
    property color circleColor: "transparent"
    // "clockwise" or "counterclockwise".
    property string directionOfRotation: "clockwise"
    property bool showRotary: true
    property int imageHeight: 55

    // The filled arc in degrees, animated.
    property real angle: angleFor(value, min, max)

    // Degrees of the arc: 0 at or below the minimum, 360 at or above the maximum, proportional between.
    function angleFor(value, minimum, maximum) {
        if (value >= maximum)
            return 360
        if (value <= minimum)
            return 0
        return (value - minimum) * 360 / (maximum - minimum)
    }

    // The ring's colour: green once the maximum is reached, red below it.
    function colorFor(value, maximum) {
        return value >= maximum ? "green" : "red"
    }

    implicitWidth: 200
    implicitHeight: 200

    Behavior on angle {
        NumberAnimation { duration: 100 }
    }

    Item {
        id: ring

        readonly property real size: Math.min(gauge.width, gauge.height)

        anchors.centerIn: parent
        width: size
        height: size
        transform: Scale {
            origin.x: ring.width / 2
            xScale: gauge.directionOfRotation === "counterclockwise" ? -1 : 1
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: gauge.circleColor
        }

        // Right half: the first 180 degrees, a left half ring turned into view.
        Item {
            x: ring.width / 2
            width: ring.width / 2
            height: ring.height
            clip: true

            Item {
                x: -ring.width / 2
                width: ring.width
                height: ring.height
                rotation: Math.min(gauge.angle, 180)

                Item {
                    width: ring.width / 2
                    height: ring.height
                    clip: true

                    Rectangle {
                        width: ring.width
                        height: ring.height
                        radius: width / 2
                        color: "transparent"
                        border.width: gauge.borderWidth
                        border.color: gauge.borderColor
                        visible: gauge.angle > 0
                    }
                }
            }
        }

        // Left half: the next 180 degrees, a right half ring turned into view.
        Item {
            width: ring.width / 2
            height: ring.height
            clip: true

            Item {
                width: ring.width
                height: ring.height
                rotation: Math.max(gauge.angle - 180, 0)

                Item {
                    x: ring.width / 2
                    width: ring.width / 2
                    height: ring.height
                    clip: true

                    Rectangle {
                        x: -ring.width / 2
                        width: ring.width
                        height: ring.height
                        radius: width / 2
                        color: "transparent"
                        border.width: gauge.borderWidth
                        border.color: gauge.borderColor
                        visible: gauge.angle > 180
                    }
                }
            }
        }

        Item {
            objectName: "gaugeKnob"
            anchors.fill: parent
            rotation: gauge.angle
            visible: gauge.showRotary

            // The knob: a disc with a pointer along the ring's radius.
            Rectangle {
                objectName: "gaugeKnobDisc"
                anchors.horizontalCenter: parent.horizontalCenter
                y: gauge.borderWidth / 2 - height / 2
                width: gauge.imageHeight
                height: width
                radius: width / 2
                color: "white"
                border.color: "#404040"
                border.width: 4

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: parent.height * 0.12
                    width: parent.width * 0.1
                    height: parent.height * 0.35
                    color: "#404040"
                }
            }
        }
    }
}
