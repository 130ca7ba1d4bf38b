import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The failure history of the machine database, newest first, filtered by module and by a period; its deletion.
ConfigurationView {
    id: page

    // The pause that lets the wait message show before the list is read.
    property int reloadDelay: 10

    action: MenuItem.ActionShowHistory
    title: qsTr("Failures History") + tr.bind
    subtitle: qsTr("Show Failures History") + tr.bind
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property var physicalMachine: page.hasConfiguration
                                                   ? configurationManager.configuration.physicalMachine : null
            readonly property var filters: physicalMachine ? physicalMachine.failureModuleFilter : []
            // The date limits of the list ("dd/MM/yyyy"), empty for none.
            property string startDate: ""
            property string stopDate: ""
            property var lines: []

            function twoDigits(value) {
                return value < 10 ? "0" + value : "" + value
            }

            function dateText(day, month, year) {
                return twoDigits(day) + "/" + twoDigits(month) + "/" + year
            }

            function filterId() {
                var index = filterRow.currentIndex
                if (index < 0 || index >= filters.length || !filters[index])
                    return 0
                return filters[index].idEnum
            }

            function reload() {
                lines = typeof machine !== "undefined" && machine ? machine.failuresHistory(filterId(), startDate,
                                                                                            stopDate) : []
                historyList.positionViewAtBeginning()
            }

            // The list read behind the page's wait message.
            function reloadLater() {
                page.showPleaseWait()
                reloadTimer.restart()
            }

            // All modules, no date limits.
            function resetFilters() {
                filterRow.currentIndex = filters.length - 1
                startDate = ""
                stopDate = ""
            }

            function confirmed() {
                var deleted = machine.deleteFailuresHistory()
                guiManager.displayToast(deleted ? qsTr("Delete complete") + tr.bind : qsTr("Delete failed") + tr.bind)
                resetFilters()
                reload()
            }

            onPageShown: {
                resetFilters()
                reloadLater()
            }

            Connections {
                target: typeof tr !== "undefined" ? tr : null

                function onLanguageChanged() { body.reload() }
            }

            Timer {
                id: reloadTimer

                interval: page.reloadDelay
                onTriggered: {
                    body.reload()
                    page.hidePleaseWait()
                }
            }

            Column {
                id: rows

                width: parent.width
                spacing: page.vSpacing

                TechnicalComboBoxWithDialogRow {
                    id: filterRow

                    objectName: "failureFilter"
                    width: parent.width
                    label: qsTr("Filter") + tr.bind
                    description: qsTr("Select module with you want see") + tr.bind
                    dialogTitle: qsTr("Select filter") + tr.bind
                    model: body.filters
                    useTranslatedName: true
                    Component.onCompleted: {
                        if (typeof globalStringListDialog !== "undefined" && globalStringListDialog)
                            dialog = globalStringListDialog
                    }
                    onSelectionChangedByUser: {
                        body.startDate = ""
                        body.stopDate = ""
                        body.reload()
                    }
                }

                DateFilter {
                    id: dateFilter

                    objectName: "failureDateFilter"
                }

                Row {
                    spacing: 20

                    TechnicalButton {
                        objectName: "validateDates"
                        width: 250
                        text: qsTr("Validate") + tr.bind
                        onClicked: {
                            body.startDate = body.dateText(dateFilter.dayStart, dateFilter.monthStart,
                                                           dateFilter.yearStart)
                            body.stopDate = body.dateText(dateFilter.dayEnd, dateFilter.monthEnd, dateFilter.yearEnd)
                            body.reload()
                        }
                    }

                    TechnicalButton {
                        objectName: "resetDates"
                        width: 250
                        text: qsTr("Reset") + tr.bind
                        onClicked: {
                            body.startDate = ""
                            body.stopDate = ""
                            dateFilter.init()
                            body.reload()
                        }
                    }

                    TechnicalButton {
                        objectName: "deleteHistory"
                        width: 250
                        text: qsTr("Delete") + tr.bind
                        onClicked: {
                            globalConfirmDialog.title = qsTr("Delete") + tr.bind
                            globalConfirmDialog.text = qsTr("Are you sure you want Delete file?") + tr.bind
                            globalConfirmDialog.target = body
                            globalConfirmDialog.show()
                        }
                    }
                }
            }

            ListView {
                id: historyList

                objectName: "failureHistoryList"
                anchors.top: rows.bottom
                anchors.topMargin: 10
                width: parent.width
                height: Math.max(400, (page.height > 0 ? page.height : 1200) - rows.height - 30)
                clip: true
                model: body.lines

                delegate: Text {
                    objectName: "historyLine" + index
                    width: historyList.width
                    text: modelData
                    textFormat: Text.StyledText
                    color: techStyle.darkColor1
                    font.pixelSize: techStyle.body1FontPixelSize
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
