/*
 * Gives the settings objects of one active configuration a few known values, lets a single QML
 * object bind a property to each value under test, and compares the results with a table of
 * expected values. The C++ setup has to come first, because the bindings are evaluated while the
 * component is created. The warning collector spans the whole life of the engine, so a binding
 * error fails the test even where the value happens to match.
 */
#include "ActiveConfigurationFixture.h"
#include "GuiTestMain.h"
#include "QmlWarningCollector.h"
#include "TestTokens.h"

#include "configuration/CleaningDose.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/InactivityCleaning.h"
#include "configuration/SpeakerSetup.h"
#include "configuration/TimeCleaning.h"
#include "machine/WarningCleaning.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>
#include <QtQml>

// Every settings object read in a real QML engine, through the properties the menus bind to.
class TestSettingsQml : public QObject
{
    Q_OBJECT

private slots:
    void objectsReadInQml();
};

void TestSettingsQml::objectsReadInQml()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    loaded.activate(loaded.configuration());
    Configuration *configuration = loaded.configuration();
    // The changer stays operational: the payment object's destruction does not wait for it.
    Payment::setDestructionWaitLimitMs(0);
    ChangeGiverDevice *changer = loaded.environment()->payment()->changeGiverDevice();
    // Two entries go in, and the table below expects two displayed coins, one displayed vend token
    // and a first coin of 50: the vend token counts among the coins as well, and the 50 stays in
    // front.
    changer->setCoinsFromMDB(
        { makeToken(Token::TokenTypeCoin, 50, 0, true), makeToken(Token::TokenTypeVendToken, 0, 1, false) });
    changer->setOperational(true);
    configuration->paymentSettings()->loadAndSyncMdbCoinsSettings();
    configuration->generalSettings()->setTechnicianName(QStringLiteral("Anna"));
    CleaningSettings *cleaning = configuration->cleaningSettings();
    auto *stored = new WarningCleaning(cleaning);
    stored->setModule(CleaningSettings::RinsingCompleteMachine);
    cleaning->addWarning(stored);
    // After adding and restoring, the table expects exactly one warning with module 0, so the
    // restore must neither lose the entry nor double it.
    cleaning->restoreWarningList();
    cleaning->setCleaningDose({ new CleaningDose });
    cleaning->setInactivityCleaning({ new InactivityCleaning });
    // A local object outside the engine's block: a context property does not take ownership, so
    // the object must outlive the engine that points to it.
    TimeCleaning timeCleaning;
    // 1.5 has an exact binary form, so the settling property can be compared with == and needs no
    // tolerance.
    configuration->machineSettings()->cupDispenserSettings()->setCupSettlingTime(1.5);

    // The list element types are registered as the application registers them.
    qmlRegisterUncreatableType<Token>("com.zt", 1, 0, "Token", "owned");
    // Uncreatable types can be read and passed around in QML but not instantiated there; the last
    // argument is the error text for an attempt to do so.
    qmlRegisterUncreatableType<WarningCleaning>("com.zt", 1, 0, "WarningCleaning", "owned");
    qmlRegisterUncreatableType<CleaningDose>("com.zt", 1, 0, "CleaningDose", "owned");
    qmlRegisterUncreatableType<InactivityCleaning>("com.zt", 1, 0, "InactivityCleaning", "owned");
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        // These names are the identifiers used in the QML text. They must be set before create(),
        // otherwise the bindings would end in reference errors.
        engine.rootContext()->setContextProperty("payment", configuration->paymentSettings());
        engine.rootContext()->setContextProperty("general", configuration->generalSettings());
        engine.rootContext()->setContextProperty("cleaning", cleaning);
        engine.rootContext()->setContextProperty("timeCleaning", &timeCleaning);
        engine.rootContext()->setContextProperty("machine", configuration->machineSettings());
        engine.rootContext()->setContextProperty("stats", configuration->statsAuditSettings());
        engine.rootContext()->setContextProperty("televend", configuration->televendSettings());
        engine.rootContext()->setContextProperty("nimbex", configuration->nimbexSettings());
        QQmlComponent component(&engine);
        // Property names must match the C++ side letter by letter, inactivitiyCleaning included.
        // secretHidden turns the check round: a property that QML cannot see reads as undefined,
        // so it is true only while credentialsSecret stays out of reach.
        component.setData(R"(
            import QtQuick 2.15
            QtObject {
                property int maximumPrice: payment.maximumPrice
                property int coins: payment.displayedCoins.length
                property int vendTokens: payment.displayedVendTokens.length
                property int firstCoin: payment.displayedCoins[0].value
                property int bills: payment.displayedBills.length
                property int parallel: payment.parallelCoinsSorted.length
                property int offset: payment.paymentTypeOffset()
                property string timeBand: payment.timeBandEnumModel()[0]
                property int priceList: payment.cashlessDefaultPriceList
                property string technician: general.technicianName
                property int rules: general.forceErogationRulesModel.length
                property int saverTime: general.screenSaverSettings.time
                property bool saverPlaylist: general.screenSaverSettings.playlist === null
                property int selection: general.directSelectionSettings.selectionModeSetup
                property bool available: general.priceUIVisibilitySettings.available
                property bool coinOnUI: general.priceUIVisibilitySettings.showCoinOnUI
                property bool disabledUI: general.displayDisabledModes.disabilityUIAllowed
                property bool embedded: general.playlistSettings !== null && general.quickSelectionManager !== null
                                        && general.bannerManager !== null && general.webViews !== null
                property int webcam: general.isWebcamEnabled
                property string allergens: general.translatedGlobalAllergensInfo
                property int warnings: cleaning.warningCleanings.length
                property int warningModule: cleaning.warningCleanings[0].module
                property bool initial: cleaning.isCleaningWarningInitialState
                property int modules: cleaning.modulesEnabled.length
                property int doses: cleaning.cleaningDose.length
                property int inactivity: cleaning.inactivitiyCleaning.length
                property int hours: timeCleaning.hours.length
                property int days: timeCleaning.days.length
                property double settling: machine.cupDispenserSettings.cupSettlingTime
                property int constraints: machine.cupDispenserSettings.cupConstraints
                property int volume: machine.speakerSetup.volume
                property int auditProtocol: stats.auditProtocol
                property bool televendOn: televend.enabled
                property string deviceId: nimbex.deviceId
                property bool secretHidden: nimbex.credentialsSecret === undefined
            })",
            QUrl("qrc:/Settings.qml"));
        // create() returns null if the text does not compile, and errorString() then holds the
        // reason. Declared after the engine, root is destroyed before it.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // modules, disabledUI and volume are taken from the C++ objects, so for them the test
        // shows only that QML sees the same value as C++; the other entries are fixed.
        QVariantMap const expected { { "maximumPrice", 9999 }, { "coins", 2 }, { "vendTokens", 1 }, { "firstCoin", 50 },
            { "bills", 0 }, { "parallel", 0 }, { "offset", 0 }, { "timeBand", QStringLiteral("Standard") },
            { "priceList", 0 }, { "technician", QStringLiteral("Anna") }, { "rules", 3 }, { "saverTime", 10 },
            { "saverPlaylist", true }, { "selection", 0 }, { "available", false }, { "coinOnUI", false },
            { "disabledUI", configuration->generalSettings()->displayDisabledModes()->disabilityUIAllowed() },
            { "embedded", true }, { "webcam", 0 }, { "allergens", QString() }, { "warnings", 1 },
            { "warningModule", 0 }, { "initial", true }, { "modules", cleaning->modulesEnabled().size() },
            { "doses", 1 }, { "inactivity", 1 }, { "hours", 24 }, { "days", 10 }, { "settling", 1.5 },
            { "constraints", 0 }, { "volume", configuration->machineSettings()->speakerSetup()->volume() },
            { "auditProtocol", 0 }, { "televendOn", false }, { "deviceId", QString() }, { "secretHidden", true } };
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QVariant const actual = root->property(it.key().toLatin1().constData());
            QVERIFY2(actual == *it, qPrintable(it.key() + ": " + actual.toString() + "\n" + warnings.text()));
        }
    }
    // A binding that fails leaves an int property at 0, which is also the value expected for
    // bills, parallel or offset. The comparisons cannot notice that, but the warning raised by the
    // binding shows here. Standing after the block, the check also covers the destruction of root
    // and engine.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestSettingsQml)

#include "tst_settingsqml.moc"
