import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The Executive system's type and its price alignment: only the alignment variant aligns prices, and then never
// with the alignment disabled.
ConfigurationView {
    id: root

    readonly property var paymentSettings: currentConfig ? currentConfig.paymentSettings : null

    objectName: "paymentExecutiveSettingsView"
    action: MenuItem.ActionPaymentExecutiveSettings
    title: qsTr("Executive settings") + tr.bind
    subtitle: qsTr("Executive settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: true

    content: TechnicalPageContent {
        id: page

        readonly property var typeEntries: [qsTr("Standard") + tr.bind, qsTr("Price holding / Price display") + tr.bind,
            qsTr("Price holding alignment variant") + tr.bind]
        readonly property var alignmentEntries: [qsTr("Disabled") + tr.bind, qsTr("Set on machine") + tr.bind,
            qsTr("Price for key") + tr.bind]
        readonly property int chosenType: type.currentIndex >= 0 ? type.currentIndex : Payment.ExecutiveTypeStandard
        readonly property int chosenAlignment: alignment.currentIndex >= 0 ? alignment.currentIndex
                                                                           : Payment.ExecutiveAlignmentDisabled

        // The last alignment the type allowed, which a refused pick returns to.
        property int acceptedAlignment: Payment.ExecutiveAlignmentDisabled

        // The alignment a type allows: none but for the alignment variant, which never has it disabled.
        function allowedAlignment(type, mode) {
            if (type !== Payment.ExecutiveTypeFAS)
                return Payment.ExecutiveAlignmentDisabled
            if (mode === Payment.ExecutiveAlignmentRequestOnly || mode === Payment.ExecutiveAlignmentPriceForKey)
                return mode
            return Payment.ExecutiveAlignmentPriceForKey
        }

        function followType() {
            alignment.currentIndex = allowedAlignment(chosenType, chosenAlignment)
            acceptedAlignment = chosenAlignment
        }

        function init() {
            var settings = root.paymentSettings
            if (!settings)
                return
            var storedType = settings.executiveType
            type.initialValue = storedType >= 0 && storedType < typeEntries.length ? typeEntries[storedType] : ""
            type.reset()
            // The stored alignment as the stored type allows it: a page just opened is not modified.
            var storedAlignment = allowedAlignment(storedType, settings.executiveAlignmentMode)
            alignment.initialValue = alignmentEntries[storedAlignment]
            alignment.reset()
            acceptedAlignment = storedAlignment
        }

        modified: type.modified || alignment.modified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            var settings = root.paymentSettings
            if (!settings)
                return
            if (settings.tavloEnabled && chosenType === Payment.ExecutiveTypeStandard) {
                guiManager.displayToast(qsTr("Tavlo is not supported by this payment protocol, please disable Tavlo first")
                                        + tr.bind)
                return
            }
            var previous = [settings.executiveType, settings.executiveAlignmentMode]
            settings.executiveType = chosenType
            settings.executiveAlignmentMode = chosenAlignment
            var saved = root.currentConfig.savePaymentSettings()
            guiManager.serviceMenuModule.displaySaveToast(saved)
            if (!saved) {
                // The settings keep what is stored; the page keeps the choices for another try.
                settings.executiveType = previous[0]
                settings.executiveAlignmentMode = previous[1]
                return
            }
            init()
        }
        onDiscard: init()

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalComboBoxWithDialogRow {
                id: type

                objectName: "executiveType"
                width: parent.width
                controlWidth: width * 0.65
                comboPixelSize: Math.round(labelPixelSize * 0.85)
                label: qsTr("Executive type selection") + tr.bind
                dialogTitle: qsTr("Executive type selection") + tr.bind
                model: page.typeEntries
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
                onSelectionChangedByUser: page.followType()
            }
            TechnicalComboBoxWithDialogRow {
                id: alignment

                objectName: "executiveAlignment"
                width: parent.width
                controlWidth: width * 0.65
                comboPixelSize: Math.round(labelPixelSize * 0.85)
                enabled: page.chosenAlignment !== Payment.ExecutiveAlignmentDisabled
                label: qsTr("Executive alignment mode selection") + tr.bind
                dialogTitle: qsTr("Executive alignment mode selection") + tr.bind
                model: page.alignmentEntries
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
                onSelectionChangedByUser: {
                    // "Disabled" is never picked; the other modes only for the alignment variant.
                    if (index === Payment.ExecutiveAlignmentDisabled || page.chosenType !== Payment.ExecutiveTypeFAS)
                        currentIndex = page.acceptedAlignment
                    else
                        page.acceptedAlignment = index
                }
            }
        }
    }
}
