import QtQuick 2.15

ColorAnimation {
    duration: 150
    easing.type: Easing.OutCubic
}
