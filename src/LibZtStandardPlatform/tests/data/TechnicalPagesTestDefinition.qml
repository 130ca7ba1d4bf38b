import QtQuick 2.15
import com.zt 1.0
import Zt.ServiceMenu 1.0

// The tests' own menu definition: the pages no family definition places, for the page test host. Its first page
// is the host's own check.
Item {
    id: definition

    BaseView {
        menuIndex: 0
        action: MenuItem.ActionRoot
        title: qsTr("Test pages") + tr.bind
        subtitle: qsTr("Pages outside the family definitions") + tr.bind
        saveDiscardVisible: false
        content: Component {
            TechnicalPageContent {
                objectName: "hostCheck"

                Column {
                    width: parent.width

                    TechnicalButtonRow {
                        objectName: "shownRow"
                        width: parent.width
                        label: qsTr("Shown row") + tr.bind
                        buttonText: qsTr("Touch") + tr.bind
                    }
                    TechnicalButtonRow {
                        objectName: "hiddenRow"
                        width: parent.width
                        visible: false
                        label: qsTr("Hidden row") + tr.bind
                    }
                }
            }
        }
    }

    // The common GUI customisation modify page, which the family definitions replace by their own.
    GuiCustomizationModifyCommon {}
}
