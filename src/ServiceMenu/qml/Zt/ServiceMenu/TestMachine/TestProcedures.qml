import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The core's test procedures, one button each (red while it runs, else green): a touch starts or stops it.
// While the page shows and a procedure runs, the menu stays on the page.
BaseView {
    id: root

    readonly property QtObject manager: typeof testProcManager !== "undefined" ? testProcManager : null
    readonly property bool running: manager !== null && manager.runningProcedure !== null

    objectName: "testProcedures"
    action: MenuItem.ActionTestProcedures
    title: qsTr("Test Procedures") + tr.bind
    subtitle: qsTr("Run test procedures") + tr.bind
    description: qsTr("Control and execute test procedures") + tr.bind

    content: TechnicalPageContent {
        id: body

        readonly property bool locked: visible && root.running

        function updateLock() {
            if (typeof serviceMenuTree === "undefined" || !serviceMenuTree)
                return
            serviceMenuTree.lockMessage = locked ? QT_TRANSLATE_NOOP("ServiceMenuTree", "Test procedure in progress...")
                                                 : ""
            serviceMenuTree.isLockedOnCurrentPage = locked
        }

        onLockedChanged: updateLock()
        Component.onCompleted: if (locked) updateLock()
        Component.onDestruction: {
            if (locked && typeof serviceMenuTree !== "undefined" && serviceMenuTree) {
                serviceMenuTree.isLockedOnCurrentPage = false
                serviceMenuTree.lockMessage = ""
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Repeater {
                model: root.manager ? root.manager.procedures : []

                TechnicalButton {
                    objectName: "procedure" + index
                    width: parent.width
                    height: 80
                    text: modelData.name
                    normalColor: modelData.initiated ? "red" : "green"
                    onClicked: root.manager.itemPressed(index)
                }
            }
        }
    }
}
