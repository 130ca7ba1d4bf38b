import QtQuick 2.15

// The six upselling slots of the beverage in three columns and two rows; only valid slots show, each with its
// picture, name, price and a check box. A tap on a valid slot toggles its item.
Item {
    id: root

    property var images: []
    property var names: []
    property var prices: []
    property var priceVisible: []
    property var valid: []
    property var states: []

    signal toggled(int index)

    objectName: "upsellingsCustomization"
    width: 1000
    height: 270

    Grid {
        anchors.fill: parent
        columns: 3
        rows: 2

        Repeater {
            model: 6

            delegate: Item {
                id: cell

                readonly property bool isValid: root.valid.length > index && root.valid[index] === true
                readonly property bool isActive: root.states.length > index && root.states[index] === true

                objectName: "upsellingCell" + index
                width: root.width / 3
                height: root.height / 2

                Item {
                    anchors.fill: parent
                    visible: cell.isValid

                    Image {
                        id: picture

                        objectName: "upsellingImage"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 156
                        height: 80
                        fillMode: Image.PreserveAspectFit
                        source: root.images.length > index && root.images[index] ? root.images[index] : ""
                    }

                    Column {
                        anchors.left: picture.right
                        anchors.leftMargin: 6
                        anchors.right: checkBox.left
                        anchors.verticalCenter: parent.verticalCenter

                        Text {
                            objectName: "upsellingName"
                            width: parent.width
                            text: root.names.length > index ? root.names[index] : ""
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: "white"
                            font.family: "Open Sans"
                            font.pixelSize: 22
                            font.bold: true
                        }

                        Text {
                            objectName: "upsellingPrice"
                            width: parent.width
                            visible: root.priceVisible.length > index && root.priceVisible[index] === true
                            text: root.prices.length > index ? root.prices[index] : ""
                            textFormat: Text.StyledText
                            color: "white"
                            font.family: "Open Sans"
                            font.pixelSize: 30
                        }
                    }

                    Image {
                        id: checkBox

                        objectName: "upsellingCheckBox"
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        source: "qrc:/view/images/product/checkbox_" + (cell.isActive ? "on" : "off") + ".png"
                    }

                    MouseArea {
                        objectName: "upsellingArea"
                        anchors.fill: parent
                        enabled: cell.isValid && root.enabled
                        onClicked: root.toggled(index)
                    }
                }
            }
        }
    }
}
