import QtQuick 2.15
import com.zt 1.0

// A category cell: its picture and name. The snack and food group is always available, the filter category when
// some product carries filter attributes.
BaseDelegate {
    id: cell

    itemAvailable: {
        if (!item)
            return false
        if (item.categoryType === Category.RootType)
            return true
        if (item.categoryType === Category.FilterType)
            return guiManager.userSelectionModule.hasAnyProductFilterParameters()
        return item.isAvailable === true
    }

    Image {
        id: picture

        objectName: "categoryImage"
        anchors.top: parent.top
        anchors.topMargin: cell.view ? cell.view.imageTopMargin : 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: cell.view ? cell.view.imageWidth : 0
        height: cell.view ? cell.view.imageHeight : 0
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: cell.item ? cell.item.imageSource : ""
    }

    Text {
        objectName: "categoryName"
        anchors.top: picture.bottom
        anchors.topMargin: cell.view ? cell.view.textTopMargin : 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.family: "Open Sans"
        font.pixelSize: appStyle.title2FontPixelSize
        color: cell.nameColor
        text: cell.item ? cell.item.translatedName + tr.bind : ""
    }
}
