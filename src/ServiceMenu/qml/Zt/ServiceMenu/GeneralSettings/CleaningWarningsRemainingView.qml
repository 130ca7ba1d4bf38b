import QtQuick 2.15
import com.zt 1.0
import "../Components"

// When each cleaning warning comes next: its date and the drinks left, read from the machine's warning timers.
ConfigurationView {
    id: root

    // Above this many drinks left the count is switched off.
    readonly property int maxDrinksLeft: 2000

    objectName: "cleaningWarningsRemainingView"
    action: MenuItem.ActionCleaningWarningRemaining
    //: used to look at display at next cleaning event
    title: qsTr("Check next Cleaning Warning") + tr.bind
    subtitle: qsTr("Show next cleaning warning event") + tr.bind
    description: qsTr("Display for each component when next warning cleaning will be rised") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_cleaning.png"
    saveDiscardVisible: false

    content: TechnicalPageContent {
        id: page

        readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
        readonly property var timers: machine.cleaningWarningTimers
        readonly property int textSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined
                                        ? technicalStyle.body1FontPixelSize : 20

        Column {
            width: parent.width
            spacing: root.vSpacing

            Repeater {
                objectName: "timers"
                model: page.timers

                Column {
                    readonly property var timer: modelData

                    objectName: "timer" + timer.type
                    width: parent.width
                    spacing: root.vSpacing

                    RinsingKindTitle {
                        kind: timer.type
                        listing: RinsingKindTitle.NextWarning
                    }
                    Row {
                        width: parent.width
                        spacing: 20

                        Text {
                            objectName: "nextDate"
                            width: (parent.width - parent.spacing) / 2
                            text: (timer.dateNextWarning === " " ? qsTr("Next Date: warning disabled")
                                                                  : qsTr("Next Date: ") + timer.dateNextWarning)
                                  + tr.bind
                            font.pixelSize: page.textSize
                            wrapMode: Text.Wrap
                        }
                        Text {
                            objectName: "drinksLeft"
                            width: (parent.width - parent.spacing) / 2
                            text: (timer.leftSelectionsNumber > root.maxDrinksLeft
                                   ? qsTr("Number of Drinks left: warning disabled")
                                   : qsTr("Number of Drinks left: ") + timer.leftSelectionsNumber) + tr.bind
                            font.pixelSize: page.textSize
                            wrapMode: Text.Wrap
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        visible: index < page.timers.length - 1
                        color: "#a0a0a0"
                    }
                }
            }
        }
    }
}
