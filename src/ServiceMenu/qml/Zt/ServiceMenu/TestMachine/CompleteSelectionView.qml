import QtQuick 2.15
import com.zt 1.0
import "../Components"

// Complete products dispensed for test: a displayed category (or the first one without categories), then one of
// its products, with the tests its recipe offers or the complete test.
ConfigurationView {
    id: root

    readonly property QtObject hub: typeof machine !== "undefined" ? machine : null
    readonly property bool boardFailure: {
        if (hub === null)
            return false
        void hub.activeFailuresList
        return hub.isFailureActuatorBoardActive()
    }
    readonly property bool boilerFilled: hub !== null && hub.isBoilerFilled

    objectName: "completeSelectionView"
    action: MenuItem.ActionTestCompleteSel
    title: qsTr("Complete Selections") + tr.bind
    subtitle: qsTr("Dispense complete drinks for test purpose") + tr.bind
    availabilityCondition: hasConfiguration && !boardFailure && boilerFilled
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
        else if (boardFailure)
            guiManager.displayToast(qsTr("Not available because of Machine control board error") + tr.bind)
        else
            guiManager.displayToast(
                qsTr("Not available because boiler installation is running, wait until procedure finish") + tr.bind)
    }

    content: TechnicalPageContent {
        id: body

        readonly property QtObject configuration: root.currentConfig
        property bool categoriesEnabled: configuration !== null && configuration.categoriesEnabled
        readonly property QtObject firstCategory: {
            if (!configuration)
                return null
            var list = configuration.fullCategories
            return list.length > 0 ? list[0] : null
        }
        property QtObject openedCategory: null
        readonly property QtObject category: categoriesEnabled ? openedCategory : firstCategory
        property QtObject testedProduct: null
        readonly property bool erogating: root.hub !== null && root.hub.isErogating

        function openCategory(category) {
            openedCategory = category
            root.contextTitle = category ? category.translatedName : ""
        }

        function toast(text) {
            guiManager.displayToast(text)
        }

        function showFailure() {
            if (typeof failedDialog !== "undefined" && failedDialog)
                failedDialog.delayedShow()
        }

        // A touched product: the door, the cup carrier and the product first, then its tests or one question.
        function testProduct(product) {
            if (root.hub && root.hub.doorOpened) {
                toast(qsTr("Please close the door before") + tr.bind)
                return
            }
            if (typeof cupSensor !== "undefined" && cupSensor && !cupSensor.isCupCarrierPositionHome) {
                toast(cupSensor.isCupCarrierBlockedByCup ? qsTr("Please remove cup") + tr.bind
                                                         : qsTr("Please waiting cup carrier in home position") + tr.bind)
                return
            }
            if (!product || !product.isValid) {
                toast(qsTr("Product Not Valid") + tr.bind)
                return
            }
            testedProduct = product
            var recipe = product.productType === Product.BeverageType ? product.recipe : null
            var tests = recipe ? root.hub.erogationManager.availableTests(recipe) : []
            if (tests.length > 0) {
                globalStringListDialog.title = qsTr("Available Tests") + tr.bind
                globalStringListDialog.model = tests
                globalStringListDialog.selectedIndex = 0
                globalStringListDialog.buttonOkLabel = qsTr("Ok") + tr.bind
                globalStringListDialog.target = testChoice
                globalStringListDialog.show()
                return
            }
            globalConfirmDialog.title = qsTr("Test Recipe") + tr.bind
            globalConfirmDialog.text = qsTr("Are you sure you want erogate?") + tr.bind
            globalConfirmDialog.target = testConfirmation
            globalConfirmDialog.show()
        }

        function runTest(index) {
            if (!testedProduct || !root.hub)
                return
            if (!root.hub.erogationManager.erogateTestProduct(testedProduct, index))
                showFailure()
        }

        onPageShown: openCategory(null)
        onPageHidden: {
            if (globalStringListDialog.target === testChoice)
                globalStringListDialog.close()
            if (globalConfirmDialog.target === testConfirmation)
                globalConfirmDialog.close()
        }

        QtObject {
            id: testChoice

            function onItemSelected(index, label) { body.runTest(index) }
        }

        QtObject {
            id: testConfirmation

            function confirmed() { body.runTest(AbstractErogationProtocol.ErogationTestComplete) }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            ConfigCategoriesDisplayedView {
                width: parent.width
                visible: body.categoriesEnabled && body.openedCategory === null
                configuration: body.configuration
                onOpen: body.openCategory(category)
            }

            ConfigProductsDisplayedFromCategory {
                width: parent.width
                visible: body.category !== null
                category: body.category
                onChosen: body.testProduct(product)
            }

            TechnicalButton {
                objectName: "backToCategories"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 300
                visible: body.categoriesEnabled && body.openedCategory !== null
                text: qsTr("Back") + tr.bind
                onClicked: body.openCategory(null)
            }
        }

        Rectangle {
            objectName: "testInProgress"
            parent: root
            anchors.centerIn: parent
            width: 400
            height: 100
            radius: 10
            color: "white"
            border.color: "black"
            visible: body.visible && body.erogating

            Text {
                anchors.centerIn: parent
                font.pixelSize: 26
                text: qsTr("Test in progress") + tr.bind
            }
        }
    }
}
