import QtQuick 2.15

// The products of a promotion as a column of tabs, each with its category's icon and the product's name.
Item {
    id: root

    property var products: []
    property int currentIndex: 0

    objectName: "promotionTabs"
    width: 186
    height: products.length * 198

    Column {
        Repeater {
            model: root.products

            delegate: Rectangle {
                readonly property QtObject category: modelData && currentConfig && currentConfig.productAccessor
                                                     ? currentConfig.productAccessor.categoryFromProductId(
                                                           modelData.dbId) : null

                objectName: "promotionTab" + index
                width: 186
                height: 198
                color: index === root.currentIndex ? "#68C808" : "#303030"
                border.color: "black"

                Image {
                    objectName: "promotionTabIcon"
                    anchors.top: parent.top
                    anchors.topMargin: 20
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 90
                    height: 90
                    fillMode: Image.PreserveAspectFit
                    source: parent.category && typeof imageValidator !== "undefined" && imageValidator
                            ? imageValidator.validatedUrl(parent.category.iconSource) : ""
                }

                Text {
                    objectName: "promotionTabName"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 10
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 10
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: modelData ? modelData.translatedName : ""
                    color: "white"
                    font.family: "Open Sans"
                    font.pixelSize: 24
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: root.currentIndex = index
                }
            }
        }
    }
}
