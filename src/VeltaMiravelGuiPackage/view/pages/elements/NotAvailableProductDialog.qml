import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0

// Why a product cannot be sold: the machine's failures that concern it, or why it is not valid, and whom to call
// while the technician has not been told of every failure by e-mail.
ZTDialogBase {
    id: dialog

    property var product: null
    readonly property var settings: currentConfig ? currentConfig.generalSettings : null
    property bool allFailuresEmailed: false
    property var relatedFailures: []
    readonly property alias timer: closeTimer

    // An e-mailed failure: its e-mail is valid and not earlier than the failure.
    function isEmailed(failure) {
        var email = failure.lastEmailTime
        var occurred = failure.lastFailureTime
        if (!email || isNaN(email.getTime()))
            return false
        return !occurred || isNaN(occurred.getTime()) || email.getTime() >= occurred.getTime()
    }

    function isTechnicianInformed(failure) {
        var email = failure.lastEmailTime
        var occurred = failure.lastFailureTime
        if (!email || isNaN(email.getTime()))
            return false
        return !occurred || isNaN(occurred.getTime()) || email.getTime() > occurred.getTime()
    }

    // Reads the failures again: run each time the dialog is opened.
    function refresh() {
        var active = machine ? machine.activeFailuresList : []
        var emailed = true
        for (var i = 0; i < active.length; ++i) {
            if (!isEmailed(active[i])) {
                emailed = false
                break
            }
        }
        allFailuresEmailed = emailed
        var related = []
        var beverage = product && product.productType === Product.BeverageType ? product : null
        var visible = machine ? machine.userVisibleFailuresList : []
        if (beverage) {
            for (var f = 0; f < visible.length; ++f) {
                var failure = visible[f]
                if (failure && beverage.possibleFailuresContainsThisId(failure.id)) {
                    related.push(failure.translatedName + (isTechnicianInformed(failure)
                                                           ? " - " + qsTr("Technician already informed") : ""))
                }
            }
        }
        relatedFailures = related
    }

    objectName: "productNotAvailableDialog"
    width: mainWindow.width * 0.8
    height: mainWindow.height * 0.25
    showTitleBar: false
    canBeClosed: true
    onOpened: closeTimer.restart()
    onClosed: closeTimer.stop()

    Timer {
        id: closeTimer

        objectName: "productNotAvailableTimer"
        interval: 15000
        onTriggered: dialog.close()
    }

    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: column.height

        Column {
            id: column

            width: parent.width
            spacing: 8

            Text {
                objectName: "productNotAvailableName"
                width: parent.width
                wrapMode: Text.WordWrap
                font.family: "Open Sans"
                font.bold: true
                font.pixelSize: appStyle.title4FontPixelSize
                text: (dialog.product ? dialog.product.translatedName : qsTr("Product")) + ":" + tr.bind
            }

            Text {
                objectName: "productNotAvailableText"
                width: parent.width
                wrapMode: Text.WordWrap
                font.family: "Open Sans"
                font.pixelSize: appStyle.title4FontPixelSize
                text: qsTr("Selection unavailable") + tr.bind
            }

            Text {
                objectName: "serviceNumberText"
                width: parent.width
                wrapMode: Text.WordWrap
                font.family: "Open Sans"
                font.pixelSize: appStyle.body1FontPixelSize
                visible: dialog.settings !== null && dialog.settings.showNumberOnNotBlocking && !dialog.allFailuresEmailed
                text: qsTr("Call for assistance") + ": " + (dialog.settings ? dialog.settings.serviceNumber : "")
                      + tr.bind
            }

            Text {
                objectName: "technicianNameText"
                width: parent.width
                wrapMode: Text.WordWrap
                font.family: "Open Sans"
                font.pixelSize: appStyle.body1FontPixelSize
                visible: dialog.settings !== null && dialog.settings.showTechNameOnNotBlocking
                         && !dialog.allFailuresEmailed
                text: qsTr("Technician name") + ": " + (dialog.settings ? dialog.settings.technicianName : "") + tr.bind
            }

            Text {
                objectName: "productInvalidTitle"
                width: parent.width
                wrapMode: Text.WordWrap
                font.family: "Open Sans"
                font.bold: true
                font.pixelSize: appStyle.body1FontPixelSize
                visible: dialog.relatedFailures.length === 0
                text: qsTr("Product not valid") + tr.bind
            }

            Text {
                objectName: "productInvalidText"
                width: parent.width
                wrapMode: Text.WordWrap
                font.family: "Open Sans"
                font.pixelSize: appStyle.body1FontPixelSize
                visible: dialog.relatedFailures.length === 0
                text: dialog.product ? dialog.product.isInvalidString + tr.bind : ""
            }

            Text {
                objectName: "relatedFailuresTitle"
                width: parent.width
                font.family: "Open Sans"
                font.bold: true
                font.pixelSize: appStyle.body1FontPixelSize
                visible: dialog.relatedFailures.length > 0
                text: qsTr("Related failure list:") + tr.bind
            }

            Repeater {
                model: dialog.relatedFailures

                Text {
                    objectName: "relatedFailure"
                    width: column.width
                    wrapMode: Text.WordWrap
                    font.family: "Open Sans"
                    font.pixelSize: appStyle.body1FontPixelSize
                    text: modelData + tr.bind
                }
            }
        }
    }
}
