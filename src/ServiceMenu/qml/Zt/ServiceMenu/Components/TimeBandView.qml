import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0

// The week editor of a time-band graph: the day buttons, the add, remove, copy and paste buttons, and the save and
// discard of the graph's states.
Item {
    id: view

    property QtObject graph: null
    property var weekDaysModel: [QT_TR_NOOP("Monday"), QT_TR_NOOP("Tuesday"), QT_TR_NOOP("Wednesday"),
        QT_TR_NOOP("Thursday"), QT_TR_NOOP("Friday"), QT_TR_NOOP("Saturday"), QT_TR_NOOP("Sunday")]
    property alias dayListView: dayList
    property alias buttons: buttonsRow
    property bool pasteEnabled: false
    readonly property bool compact: typeof appLayout !== "undefined" && appLayout
        && (appLayout.isSmall || appLayout.isVertical)
    readonly property bool small: typeof appLayout !== "undefined" && appLayout && appLayout.isSmall

    function dayName(index) {
        if (index === 2 && compact)
            return qsTr("Wedn.") + tr.bind
        return qsTr(weekDaysModel[index]) + tr.bind
    }

    // The day buttons' text size: the style's, or one size smaller for all where the widest name would not fit.
    readonly property int dayTextSize: dayPixelSize((dayList.width - 6 * dayList.spacing) / 7 - 20)

    function dayPixelSize(room) {
        var widest = 0
        for (var i = 0; i < weekDaysModel.length; ++i)
            widest = Math.max(widest, dayFont.advanceWidth(dayName(i)))
        if (widest <= room || widest <= 0)
            return dayFont.font.pixelSize
        return Math.max(12, Math.floor(dayFont.font.pixelSize * room / widest))
    }

    function save() {
        if (!graph)
            return
        var result = graph.save()
        if (result === 1)
            guiManager.displayToast(qsTr("States saved") + tr.bind)
        else if (result > 1)
            guiManager.displayToast(qsTr("States saved. %1 irrelevant state(s) removed").arg(result - 1) + tr.bind)
        else
            guiManager.displayToast(qsTr("Error saving states") + tr.bind)
        // Refused, the stored states are kept and the graph keeps the edit, for another try or a discard.
        if (result > 0)
            graph.reloadSettings()
        pasteEnabled = false
    }

    function discard() {
        if (!graph)
            return
        if (graph.reloadSettings())
            guiManager.displayToast(qsTr("States restored") + tr.bind)
        else
            guiManager.displayToast(qsTr("Error restoring states") + tr.bind)
        pasteEnabled = false
    }

    function pasteToAllDays() {
        if (typeof globalConfirmDialog === "undefined" || !graph)
            return
        globalConfirmDialog.title = qsTr("Confirm") + tr.bind
        globalConfirmDialog.text = qsTr("Do you confirm pasting the copied profile to all days?") + tr.bind
        globalConfirmDialog.target = graph
        globalConfirmDialog.show()
    }

    implicitHeight: column.implicitHeight

    FontMetrics {
        id: dayFont

        font.pixelSize: typeof techStyle !== "undefined" && techStyle && techStyle.body1FontPixelSize !== undefined
                        ? techStyle.body1FontPixelSize : 20
    }

    Column {
        id: column

        width: parent.width
        spacing: 10

        Row {
            id: dayList

            objectName: "timeBandDays"
            width: parent.width
            height: 60
            spacing: 5

            Repeater {
                model: view.weekDaysModel.length

                TechnicalButton {
                    readonly property int day: index + 1

                    objectName: "day" + day
                    width: (dayList.width - 6 * dayList.spacing) / 7
                    height: dayList.height
                    text: view.dayName(index)
                    pixelSize: view.dayTextSize
                    checked: view.graph !== null && view.graph.selectedDay === day
                    enabled: view.graph !== null
                        && (view.graph.editionMode === PriceTimeBandGraph.None || view.graph.selectedDay === day)
                    onClicked: view.graph.selectedDay = day
                }
            }
        }

        Flow {
            id: buttonsRow

            objectName: "timeBandButtons"
            width: parent.width
            spacing: 10

            TechnicalButton {
                objectName: "addEvent"
                text: view.small ? qsTr("Add") + tr.bind : qsTr("Add event") + tr.bind
                enabled: view.graph !== null
                checked: view.graph !== null && view.graph.editionMode === PriceTimeBandGraph.Addition
                onClicked: view.graph.addStateClicked()
            }
            TechnicalButton {
                objectName: "removeEvent"
                text: view.small ? qsTr("Remove") + tr.bind : qsTr("Remove event") + tr.bind
                enabled: view.graph !== null && view.graph.stateCountForCurrentDay > 0
                checked: view.graph !== null && view.graph.editionMode === PriceTimeBandGraph.Removal
                onClicked: view.graph.removeStateClicked()
            }
            TechnicalButton {
                objectName: "copyDay"
                text: view.small ? qsTr("Copy day") + tr.bind : qsTr("Copy day profile") + tr.bind
                enabled: view.graph !== null
                onClicked: {
                    view.graph.onCopyDayClicked()
                    view.pasteEnabled = true
                }
            }
            TechnicalButton {
                objectName: "pasteDay"
                text: view.small ? qsTr("Paste day") + tr.bind : qsTr("Paste day profile") + tr.bind
                enabled: view.graph !== null && view.pasteEnabled
                onClicked: view.graph.pasteToDay(view.graph.selectedDay)
            }
            TechnicalButton {
                objectName: "pasteAllDays"
                text: view.small ? qsTr("Paste to all days") + tr.bind : qsTr("Paste day profile to all days") + tr.bind
                enabled: view.graph !== null && view.pasteEnabled
                onClicked: view.pasteToAllDays()
            }
        }
    }
}
