import QtQuick 2.15
import com.zt.controls 1.0

// The technician menu with the navigation column beside the page; on small layouts the column lies over the
// page and a button of the title row opens it.
ServiceMenuBase {
    id: frame

    objectName: "serviceMenuRegular"
    headerHeight: 60
    leftLayoutOverlay: smallLayout
    leftLayoutWidth: smallLayout ? Math.min(400, width) : Math.min(400, width / 3)

    titleButtons: [
        ZTButton {
            objectName: "navigationModeButton"
            width: 60
            height: 60
            visible: frame.smallLayout
            text: "\u2630"
            onClicked: frame.menuNavigationMode = true
        }
    ]
}
