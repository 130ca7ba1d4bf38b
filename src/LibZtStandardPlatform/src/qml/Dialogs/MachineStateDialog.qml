import QtQuick 2.15
import com.zt.dialogs 1.0

// Base of the machine-state dialogs: the layout's special dialog size on a vertical layout, the normal dialog
// size otherwise, no title bar.
ZTDialogBase {
    readonly property bool specialSize: appLayout !== null && appLayout.isVertical
        && appLayout.specialDialogsWidth !== undefined

    // Text sizes of the style, with fallbacks before it exists.
    readonly property int titleTextSize: appStyle.title2FontPixelSize
    readonly property int bodyTextSize: appStyle.body1FontPixelSize
    readonly property color textColor: "#202020"

    showTitleBar: false
    width: appLayout === null ? 0 : specialSize ? appLayout.specialDialogsWidth : appLayout.dialogsWidth
    height: appLayout === null ? 0 : specialSize ? appLayout.specialDialogsHeight : appLayout.dialogsHeight
}
