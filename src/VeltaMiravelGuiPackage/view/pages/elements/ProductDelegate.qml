import QtQuick 2.15
import com.zt 1.0

// A product cell: picture, syrup canister picture, price, volume, brand logo and name.
BaseDelegate {
    id: cell

    property bool showRightLine: false
    property bool showBottomLine: false
    readonly property bool largePicture: view ? (view.state === "gridSix" || view.state === "gridSixMultiplePages")
                                              : false

    tappable: !isFake

    readonly property real cornerMargins: view ? view.priceVolumeLogoMargins : 0
    // The price and the volume with the logo stand in the top corners beside the centred picture; when either is
    // wider than the room beside it, the picture goes down under both, so that no text lies under the picture.
    readonly property real roomBeside: (width - picture.width) / 2 - cornerMargins
    readonly property bool cornersBeside: (!price.visible || price.linesWidth <= roomBeside)
                                          && corner.width <= roomBeside
    readonly property real cornersHeight: Math.max(price.visible ? price.height : 0, corner.height)

    Image {
        id: picture

        objectName: "productImage"
        anchors.top: parent.top
        anchors.topMargin: (cell.view ? cell.view.imageTopMargin : 0)
                           + (cell.cornersBeside ? 0 : Math.max(0, cell.cornerMargins + cell.cornersHeight
                                                                - (cell.view ? cell.view.imageTopMargin : 0)))
        anchors.horizontalCenter: parent.horizontalCenter
        width: cell.view ? cell.view.imageWidth : 0
        height: cell.view ? cell.view.imageHeight : 0
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        visible: !cell.isFake
        source: !cell.item || cell.isFake ? "" : (cell.largePicture ? cell.item.image : cell.item.dispensingImage)

        ProductCanisterImage {
            objectName: "syrupCanisterImage"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 80
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: width / 2
            recipe: cell.beverage ? cell.beverage.recipe : null
        }
    }

    ProductPrice {
        id: price

        objectName: "productPrice"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: cell.view ? cell.view.priceVolumeLogoMargins : 0
        mainLineOnly: true
        color: cell.nameColor
        visible: cell.pricesShown
        product: cell.item && !cell.isFake ? cell.item : null
    }

    Column {
        id: corner

        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: cell.view ? cell.view.priceVolumeLogoMargins : 0
        spacing: 4

        BeverageVolume {
            objectName: "productVolume"
            anchors.right: parent.right
            color: cell.nameColor
            beverage: cell.beverage
            recipe: cell.beverage ? cell.beverage.recipe : null
        }

        ProductLogo {
            objectName: "productLogo"
            anchors.right: parent.right
            beverage: cell.beverage
            recipe: cell.beverage ? cell.beverage.recipe : null
        }
    }

    Text {
        objectName: "productName"
        anchors.top: picture.bottom
        anchors.topMargin: cell.view ? cell.view.textTopMargin : 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        height: cell.view ? cell.view.textItemHeight : 0
        maximumLineCount: 2
        elide: Text.ElideRight
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: "Open Sans"
        font.pixelSize: cell.view ? cell.view.productNameFontSize : appStyle.title2FontPixelSize
        // A long name takes a smaller text rather than losing its end.
        fontSizeMode: Text.Fit
        minimumPixelSize: Math.max(10, Math.round(font.pixelSize * 0.6))
        color: cell.nameColor
        text: cell.item && !cell.isFake ? cell.item.translatedJustName + tr.bind : ""
    }

    Rectangle {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: 20
        anchors.bottomMargin: 20
        width: 1
        color: "#d0d0d0"
        visible: cell.showRightLine
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        height: 1
        color: "#d0d0d0"
        visible: cell.showBottomLine
    }
}
