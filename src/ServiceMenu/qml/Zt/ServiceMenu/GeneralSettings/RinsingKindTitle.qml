import QtQuick 2.15
import com.zt 1.0

// The title of a rinsing kind, bold with ":" behind it, and its description beneath; the texts depend on the page
// that lists the kind (the warnings, inactivity or next-warning page). A kind without texts shows none.
Column {
    id: root

    enum Listing { Warnings, Inactivity, NextWarning }

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    property int kind: -1
    property int listing: RinsingKindTitle.Warnings
    readonly property string titleText: titleOf(kind) + tr.bind
    readonly property string descriptionText: descriptionOf(kind) + tr.bind

    function titleOf(value) {
        var next = listing === RinsingKindTitle.NextWarning
        switch (value) {
        case CleaningSettings.RinsingCompleteMachine:
            return next ? qsTr("Next Complete Machine Rinsing") : qsTr("Complete Machine Rinsing")
        case CleaningSettings.RinsingBrewerWithTablet:
            return next ? qsTr("Next ES brewer Rinsing with Tablet") : qsTr("Espresso brewer Rinsing with Tablet")
        case CleaningSettings.RinsingTeaBrewer:
            return next ? qsTr("Next Tea brewer Rinsing") : qsTr("Tea brewer Rinsing")
        case CleaningSettings.RinsingTeaUmount:
            return next ? qsTr("Next Tea brewer Remove for cleaning") : qsTr("Tea brewer Remove for cleaning")
        case CleaningSettings.RinsingMulticup:
            if (listing === RinsingKindTitle.Warnings)
                return qsTr("Multicup Rinsing")
            return next ? qsTr("Next Multicup Rinsing") : ""
        case CleaningSettings.RinsingBrewer:
            return listing === RinsingKindTitle.Inactivity ? qsTr("Espresso brewer Rinsing") : ""
        }
        return ""
    }

    function descriptionOf(value) {
        switch (value) {
        case CleaningSettings.RinsingCompleteMachine:
            return qsTr("Parameters about whole machine rinse warning")
        case CleaningSettings.RinsingBrewerWithTablet:
            return qsTr("Parameters about espresso brewer rinse warning")
        case CleaningSettings.RinsingTeaBrewer:
            return qsTr("Parameters about tea brewer rinse warning")
        case CleaningSettings.RinsingTeaUmount:
            return qsTr("Parameters about tea brewer unmount")
        case CleaningSettings.RinsingMulticup:
            return listing === RinsingKindTitle.Inactivity ? "" : qsTr("Parameters about multicup rinse warning")
        case CleaningSettings.RinsingBrewer:
            return listing === RinsingKindTitle.Inactivity ? qsTr("Parameters about Espresso brewer Rinsing") : ""
        }
        return ""
    }

    width: parent ? parent.width : 0
    spacing: 2

    Text {
        objectName: "kindTitle"
        width: parent.width
        visible: root.titleText !== ""
        text: root.titleText + ":"
        font.bold: true
        font.pixelSize: root.technicalStyle && root.technicalStyle.body1FontPixelSize !== undefined
                        ? root.technicalStyle.body1FontPixelSize : 20
        color: root.technicalStyle && root.technicalStyle.darkColor1 !== undefined ? root.technicalStyle.darkColor1
                                                                                   : "black"
        wrapMode: Text.Wrap
    }
    Text {
        objectName: "kindDescription"
        width: parent.width
        visible: root.descriptionText !== ""
        text: root.descriptionText
        font.pixelSize: root.technicalStyle && root.technicalStyle.body2FontPixelSize !== undefined
                        ? root.technicalStyle.body2FontPixelSize : 16
        color: "#606060"
        wrapMode: Text.Wrap
    }
}
