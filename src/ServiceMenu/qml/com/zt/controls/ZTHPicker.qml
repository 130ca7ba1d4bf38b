import QtQuick 2.15

// A horizontal number picker: minus, the value, plus.
ZTPickerWithKeypad {
    id: root

    function openKeypad() {}
}
