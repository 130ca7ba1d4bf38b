import QtQuick 2.15
import "../../Components"

// The product's dispensing playlist among the editor's readable playlists (the first entry stands for none).
TechnicalComboBoxWithDialogRow {
    id: root

    property QtObject product: null
    property int productType: -1
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null

    objectName: "playlistRow"
    width: parent ? parent.width : 0
    label: qsTr("Playlist") + tr.bind
    description: qsTr("Show used playlist") + tr.bind
    dialogTitle: qsTr("Choose available playlist from list") + tr.bind
    model: editor ? editor.readablePlaylists : []
    initialValue: product && product.playlist ? product.playlist.name : (count > 0 ? textAt(0) : "")
    onProductChanged: reset()
    onSelectionChangedByUser: {
        if (editor)
            editor.setPlaylistForCurrentProduct(index, productType)
    }
    Component.onCompleted: {
        if (typeof globalStringListDialog !== "undefined" && globalStringListDialog)
            dialog = globalStringListDialog
    }

    function textAt(index) {
        return comboBox.textAt(index)
    }
}
