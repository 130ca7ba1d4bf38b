import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The declaration of a maintenance done (and, on the Tossani edition, of the brewer filter changed), each after a
// confirmation.
ConfigurationView {
    id: root

    objectName: "notifyMaintenanceView"
    action: MenuItem.ActionMaintenanceNotify
    title: qsTr("Notify Maintenance") + tr.bind
    subtitle: qsTr("Set Maintenance performed") + tr.bind
    description: qsTr("Set Maintenance performed for your coffee machine") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_key2.png"
    saveDiscardVisible: false

    content: TechnicalPageContent {
        id: page

        // What the shared confirmation asks: "maintenance" or "tossani".
        property string question: ""

        function ask(asked, title, text) {
            question = asked
            globalConfirmDialog.title = title
            globalConfirmDialog.text = text
            globalConfirmDialog.target = page
            globalConfirmDialog.show()
        }

        // The shared confirmation's answer.
        function confirmed() {
            var asked = question
            question = ""
            if (asked === "maintenance")
                machine.validateMaintenance()
            else if (asked === "tossani")
                machine.validateTossaniMaintenance()
            else
                return
            guiManager.displayToast(qsTr("Maintenance validated") + tr.bind)
        }

        Column {
            width: parent.width
            spacing: 20

            ServiceMenuButton {
                objectName: "notifyMaintenance"
                width: Math.min(parent.width, 500)
                height: 100
                text: qsTr("Maintenance") + tr.bind
                iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_key2.png"
                onClicked: page.ask("maintenance", qsTr("Maintenance") + tr.bind,
                                    qsTr("Do you confirm of having recently performed a new maintenance on this machine?")
                                    + tr.bind)
            }
            ServiceMenuButton {
                objectName: "notifyTossaniMaintenance"
                width: Math.min(parent.width, 500)
                height: 100
                visible: machine.isTossani
                text: qsTr("Tossani Filter Maintenance") + tr.bind
                iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_key2.png"
                onClicked: page.ask("tossani", qsTr("Tossani Filter Maintenance") + tr.bind,
                                    qsTr("Do you confirm of having recently changed tossani brewer filter on this machine?")
                                    + tr.bind)
            }
        }
    }
}
