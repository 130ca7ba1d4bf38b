import QtQuick 2.15
import com.zt 1.0
import "Components"

// The event log of the log manager in pages of 23 events, newest first, filtered by module and by a period; its
// deletion.
BaseView {
    id: page

    readonly property int eventsPerPage: 23

    action: MenuItem.ActionShowHistoryEvent
    title: qsTr("Event History") + tr.bind
    subtitle: qsTr("Show Events History") + tr.bind
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property var log: typeof logger !== "undefined" ? logger : null
            readonly property bool smallScreen: typeof appLayout !== "undefined" && appLayout !== null
                                                && appLayout.isSmall === true
            readonly property bool dateFilterApplied: smallScreen || dateBox.checked
            readonly property int pagesCount: log ? log.eventsPagesCount : 0
            // The page shown, from 0.
            property int pageIndex: 0
            property var pageNames: ["0/0"]
            // Changes before the page first shows read nothing.
            property bool ready: false

            function twoDigits(value) {
                return value < 10 ? "0" + value : "" + value
            }

            function dateText(day, month, year) {
                return twoDigits(day) + "/" + twoDigits(month) + "/" + year
            }

            function refresh() {
                if (!ready || !log)
                    return
                var start = dateFilterApplied ? dateText(dateFilter.dayStart, dateFilter.monthStart,
                                                         dateFilter.yearStart) : ""
                var stop = dateFilterApplied ? dateText(dateFilter.dayEnd, dateFilter.monthEnd, dateFilter.yearEnd)
                                             : ""
                log.updateEventsText(Math.max(filterRow.currentIndex, 0), start, stop, pageIndex, page.eventsPerPage)
            }

            // The page choice after a change of the page count; the page shown stays in range.
            function rebuildPages() {
                var names = []
                for (var i = 1; i <= pagesCount; ++i)
                    names.push(i + "/" + pagesCount)
                pageNames = names.length > 0 ? names : ["0/0"]
                var last = Math.max(pagesCount - 1, 0)
                if (pageIndex > last) {
                    pageIndex = last
                    refresh()
                }
                pageRow.currentIndex = pageIndex
            }

            // Moves by that many pages, held between the first and the last.
            function movePage(step) {
                if (pagesCount <= 0)
                    return
                var target = Math.min(Math.max(pageIndex + step, 0), pagesCount - 1)
                if (target === pageIndex)
                    return
                pageIndex = target
                pageRow.currentIndex = pageIndex
                refresh()
            }

            // A filter or period change starts again at the first page.
            function restart() {
                if (!ready)
                    return
                pageIndex = 0
                refresh()
                rebuildPages()
            }

            function confirmed() {
                var deleted = log.deleteEventFile()
                restart()
                if (deleted)
                    guiManager.displayToast(qsTr("Events log file deleted") + tr.bind)
            }

            // Shown again, the page starts at the newest events.
            onPageShown: {
                ready = true
                pageIndex = 0
                refresh()
                rebuildPages()
            }
            onPageHidden: ready = false
            onDateFilterAppliedChanged: restart()

            Connections {
                target: body.log
                enabled: body.ready

                function onEventsPagesCountChanged() { body.rebuildPages() }
                // A burst of events is read once.
                function onEventLogged(message) { Qt.callLater(body.refreshAfterEvent) }
                function onEventsTextChanged() { eventsView.contentY = 0 }
            }

            function restartWithDates() {
                if (dateFilterApplied)
                    restart()
            }

            function refreshAfterEvent() {
                refresh()
                rebuildPages()
            }

            Connections {
                target: typeof tr !== "undefined" ? tr : null

                function onLanguageChanged() {
                    if (body.log)
                        body.log.emitEventModuleFilterChangeTrad()
                }
            }

            Column {
                id: rows

                width: parent.width
                spacing: page.vSpacing

                TechnicalComboBoxWithDialogRow {
                    id: filterRow

                    objectName: "eventFilter"
                    width: parent.width
                    label: qsTr("Filter") + tr.bind
                    description: qsTr("Filter events by module") + tr.bind
                    dialogTitle: qsTr("Select filter") + tr.bind
                    model: body.log ? body.log.eventModuleFilter : []
                    currentIndex: 0
                    Component.onCompleted: {
                        if (typeof globalStringListDialog !== "undefined" && globalStringListDialog)
                            dialog = globalStringListDialog
                    }
                    onSelectionChangedByUser: body.restart()
                }

                TechnicalButton {
                    objectName: "deleteEvents"
                    width: 400
                    text: qsTr("Delete file") + tr.bind
                    onClicked: {
                        globalConfirmDialog.title = qsTr("Delete") + tr.bind
                        globalConfirmDialog.text = qsTr("Are you sure you want to delete file?") + tr.bind
                        globalConfirmDialog.target = body
                        globalConfirmDialog.show()
                    }
                }

                TechnicalCheckBoxRow {
                    id: dateBox

                    objectName: "dateFilterBox"
                    width: parent.width
                    visible: !body.smallScreen
                    label: qsTr("Filter") + tr.bind
                    description: qsTr("Filter by date") + tr.bind
                    initialValue: false
                }

                DateFilter {
                    id: dateFilter

                    objectName: "eventDateFilter"
                    enabled: body.dateFilterApplied
                    onDayStartChanged: body.restartWithDates()
                    onMonthStartChanged: body.restartWithDates()
                    onYearStartChanged: body.restartWithDates()
                    onDayEndChanged: body.restartWithDates()
                    onMonthEndChanged: body.restartWithDates()
                    onYearEndChanged: body.restartWithDates()
                }

                TechnicalComboBoxWithDialogRow {
                    id: pageRow

                    objectName: "eventPage"
                    width: parent.width
                    label: qsTr("Page") + tr.bind
                    description: qsTr("Select the page you want to see") + tr.bind
                    dialogTitle: qsTr("Page selection") + tr.bind
                    controlWidth: width * 0.6
                    model: body.pageNames
                    currentIndex: 0
                    enabled: body.pagesCount > 0
                    Component.onCompleted: {
                        if (typeof globalStringListDialog !== "undefined" && globalStringListDialog)
                            dialog = globalStringListDialog
                    }
                    onSelectionChangedByUser: {
                        body.pageIndex = index
                        body.refresh()
                    }
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 20

                    Repeater {
                        model: [
                            { name: "firstPages", text: "<<", step: -10 },
                            { name: "previousPage", text: "<", step: -1 },
                            { name: "nextPage", text: ">", step: 1 },
                            { name: "lastPages", text: ">>", step: 10 }
                        ]

                        TechnicalButton {
                            objectName: modelData.name
                            width: 150
                            text: modelData.text
                            enabled: body.pagesCount > 0 && (modelData.step < 0 ? body.pageIndex > 0
                                                                                : body.pageIndex < body.pagesCount - 1)
                            onClicked: body.movePage(modelData.step)
                        }
                    }
                }
            }

            Flickable {
                id: eventsView

                objectName: "eventsView"
                anchors.top: rows.bottom
                anchors.topMargin: 10
                width: parent.width
                height: Math.max(400, (page.height > 0 ? page.height : 1200) - rows.height - 30)
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                contentWidth: width
                contentHeight: eventsText.implicitHeight

                Text {
                    id: eventsText

                    objectName: "eventsText"
                    width: eventsView.width
                    text: body.log ? body.log.eventsText : ""
                    textFormat: Text.PlainText
                    color: techStyle.darkColor1
                    font.pixelSize: techStyle.body2FontPixelSize
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
