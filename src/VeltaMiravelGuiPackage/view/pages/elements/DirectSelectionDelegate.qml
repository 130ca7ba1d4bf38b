import QtQuick 2.15
import com.zt 1.0

// A compact product row of a direct-selection grid: picture, name, volume, brand logo, price and, for a
// beverage, the button that opens its nutritional values.
BaseDelegate {
    id: cell

    // The beverage whose nutritional values the information button opens.
    readonly property var nutritionalBeverage: item && !isFake && currentConfig && currentConfig.productAccessor
                                               ? currentConfig.productAccessor.beverageFromProduct(item) : null
    readonly property bool nutritionalInfoShown: nutritionalBeverage !== null && currentConfig !== null
                                                 && currentConfig.generalSettings !== null
                                                 && currentConfig.generalSettings.showRecipeNutritionalInfo

    tappable: !isFake

    Image {
        id: picture

        objectName: "productImage"
        anchors.left: parent.left
        anchors.leftMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        width: 175
        height: 140
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        visible: !cell.isFake
        source: cell.item && !cell.isFake ? cell.item.dispensingImage : ""

        ProductCanisterImage {
            objectName: "syrupCanisterImage"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: width / 2
            recipe: cell.beverage ? cell.beverage.recipe : null
        }
    }

    Column {
        anchors.left: picture.right
        anchors.leftMargin: 5
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "productName"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: "Open Sans"
            font.pixelSize: appStyle.body1FontPixelSize
            color: cell.nameColor
            text: cell.item && !cell.isFake ? cell.item.translatedJustName + tr.bind : ""
        }

        Row {
            spacing: 8

            BeverageVolume {
                objectName: "productVolume"
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: appStyle.body5FontPixelSize
                color: cell.nameColor
                beverage: cell.beverage
                recipe: cell.beverage ? cell.beverage.recipe : null
            }

            ProductLogo {
                objectName: "productLogo"
                anchors.verticalCenter: parent.verticalCenter
                width: appLayout.logoWidth / 2
                height: appLayout.logoHeight / 2
                beverage: cell.beverage
                recipe: cell.beverage ? cell.beverage.recipe : null
            }
        }

        ProductPrice {
            objectName: "productPrice"
            width: parent.width
            mainLineOnly: true
            pixelSize: appStyle.body1FontPixelSize
            color: cell.nameColor
            visible: cell.pricesShown
            product: cell.item && !cell.isFake ? cell.item : null
        }
    }

    Rectangle {
        id: informationButton

        objectName: "nutritionalInfoButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 5
        width: 45
        height: 45
        radius: 22.5
        z: 2
        color: informationMouse.pressed ? "#6f8fb0" : "#4d9ca9cf"
        visible: cell.nutritionalInfoShown
        enabled: !userSelectionManager.isProductSelected
        opacity: enabled ? 1 : 0.3

        Text {
            anchors.centerIn: parent
            text: "i"
            font.family: "Open Sans"
            font.bold: true
            font.pixelSize: 30
            color: "white"
        }

        MouseArea {
            id: informationMouse

            anchors.fill: parent
            onClicked: cell.view.openNutritionalInformation(cell.cellIndex, cell.nutritionalBeverage)
        }
    }
}
