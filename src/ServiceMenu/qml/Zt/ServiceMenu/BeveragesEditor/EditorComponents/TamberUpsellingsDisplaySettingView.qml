import QtQuick 2.15

// The upselling slots of the selected beverage on the Tamber model.
Item {
    id: root

    property var currentBeverage: null
    property string beverageNameString: ""
    readonly property bool pageModified: typeof beveragesEditor !== "undefined" && beveragesEditor !== null
                                         && !beveragesEditor.isDisplayNotEdited

    signal goBack()

    function save() {}

    objectName: "tamberUpsellingsLayout"
    visible: typeof guiSettings !== "undefined" && guiSettings !== null && guiSettings.isUpsellingSupported
             && typeof isModelTamber !== "undefined" && isModelTamber === true
    width: parent ? parent.width : 0
    height: visible ? 400 : 0
}
