import QtQuick 2.15
import "../../../Components"

// A list row of a step page: the entries (the editor's texts are translated here unless translateEntries is
// off), the step's entry shownIndex, and each choice of the technician handed to chosen() with its index.
TechnicalComboBoxWithDialogRow {
    id: root

    property var entries: []
    property int shownIndex: -1
    property bool translateEntries: true
    readonly property var translatedEntries: translate(entries)

    signal chosen(int index)

    function translate(texts) {
        var result = []
        if (!texts)
            return result
        for (var i = 0; i < texts.length; ++i)
            result.push(translateEntries ? qsTr(texts[i]) + tr.bind : texts[i])
        return result
    }

    width: parent ? parent.width : 0
    model: translatedEntries
    initialValue: shownIndex >= 0 && shownIndex < translatedEntries.length ? translatedEntries[shownIndex] : ""
    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
    onInitialValueChanged: reset()
    onSelectionChangedByUser: {
        chosen(index)
        reset()
    }
}
