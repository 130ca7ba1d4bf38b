import QtQuick 2.15

// Nutritional values, one 50-pixel row each: the translated name on the left, the value with two decimals and its
// translated unit on the right, over a thin line. Zero values are left out.
Column {
    id: list

    // A list of NutritionalInformation objects (a QML list property or an array).
    property var model: null
    readonly property string bind: typeof tr !== "undefined" && tr ? tr.bind : ""
    readonly property var shownValues: {
        var shown = []
        for (var i = 0; model && i < model.length; ++i) {
            if (model[i] && Number(model[i].value) !== 0)
                shown.push(model[i])
        }
        return shown
    }

    objectName: "nutritionList"
    width: 696

    Repeater {
        model: list.shownValues

        delegate: Item {
            objectName: "nutritionRow" + index
            width: 696
            height: 50

            Text {
                objectName: "nutritionName"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.translatedName
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: 24
            }

            Text {
                objectName: "nutritionValue"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "%1 %2".arg(Number(modelData.value).toFixed(2)).arg(qsTr(modelData.unit) + list.bind)
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: 24
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: 696
                height: 1
                color: "#808080"
            }
        }
    }
}
