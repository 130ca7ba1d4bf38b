import QtQuick 2.15

// A square icon button of an action bar.
ZTButton {
    implicitWidth: 70
    implicitHeight: 70
}
