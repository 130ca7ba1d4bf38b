/*
 * Checks the answers CoreSettings gives in two cases: with its defaults, through TestCoreSettings,
 * and with a machine model's overrides, through ModelSettings. The same answers are read by direct
 * C++ calls, by name through the Qt meta-object system, and from QML bindings, so a renamed or
 * unpublished member fails here even when the C++ still compiles. Most tests take their rows from
 * the matching _data function. Each test function builds its own settings objects, so changes to
 * one do not reach another.
 */
#include "GuiTestMain.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "TestCoreSettings.h"

#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <climits>
#include <memory>

namespace {

// A machine model that overrides every virtual answer of the core level.
class ModelSettings : public TestCoreSettings
{
    Q_OBJECT

public:
    using CoreSettings::maxImageSize;

    // Differs in both dimensions from the default 1280 x 800, so the banner size and the width
    // read by QML show which display was asked.
    DisplaySettings displaySettings() const override { return DisplaySettings { 1024, 600, false, false, 0 }; }
    QSize maxImageSize() const override { return QSize(322, 198); }
    bool hasUpsellingCanisters() const override { return true; }
    bool qrCodesAvailable() const override { return false; }
    // Starts from the core answer and changes two values, so the rest keep their defaults:
    // chocolateStepCount stays 2 and reservedValue stays 3, which
    // customizationSettingsPublishesElevenMembers relies on.
    CustomizationSettings customizationSettings() const override
    {
        CustomizationSettings settings = CoreSettings::customizationSettings();
        settings.sugarStepCount = 4;
        settings.milkDefaultValue = 2;
        return settings;
    }
    // The gap between 2 and 6 matters: circuit 3 must be refused, which shows that validity means
    // being in the list and not lying within its range.
    QList<int> supportedHydraulicCircuits() const override { return { 2, 6 }; }
    int modelSubtypeFromHydraulicCircuit(int circuit) const override
    {
        // Read as a chain: 6 gives the Tossani subtype, 2 the standard one, and any other number
        // -1, the same answer the core level gives for an unknown circuit.
        return circuit == 6 ? SubtypeNewFenzoTossani : circuit == 2 ? SubtypeNewFenzoStd : -1;
    }
    // This answer and the three below are the opposite of the core defaults, so a read that
    // bypasses the override shows up as true.
    bool hasNoSugarStep() const override { return false; }
    bool hasMultipleSugarCustomization() const override { return false; }
    bool hasMultipleChocolateCustomization() const override { return false; }
    bool hasMultipleInstantPowderCustomization() const override { return false; }
};

// Calls a method by its name, as QML does, which works only for methods known to the meta-object
// and returning bool. A failed call gives an invalid QVariant, so it stays distinct from a real
// answer of false.
QVariant invokeBool(QObject *object, char const *name)
{
    bool answer = false;
    if (!QMetaObject::invokeMethod(object, name, Q_RETURN_ARG(bool, answer)))
        return QVariant();
    return answer;
}

// Looks the property up by name in the static meta-object, because CustomizationSettings is a
// value type and has no QObject::property(). An unpublished name has index -1 and gives an invalid
// QVariant.
QVariant gadgetValue(CustomizationSettings const &settings, char const *name)
{
    QMetaObject const &meta = CustomizationSettings::staticMetaObject;
    int const index = meta.indexOfProperty(name);
    return index < 0 ? QVariant() : meta.property(index).readOnGadget(&settings);
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, so the two names must change together. The trailing underscore keeps the class distinct
// from the TestCoreSettings it exercises.
class TestCoreSettings_ : public QObject
{
    Q_OBJECT

private slots:
    void answersInvokableFromQml_data();
    void answersInvokableFromQml();
    void plainMembers();
    void customizationSettingsDefaults_data();
    void customizationSettingsDefaults();
    void customizationSettingsPublishesElevenMembers();
    void maxImageSizeByKind_data();
    void maxImageSizeByKind();
    void hydraulicCircuitsRefusedByDefault_data();
    void hydraulicCircuitsRefusedByDefault();
    void hydraulicCircuitsOfTheModel_data();
    void hydraulicCircuitsOfTheModel();
    void specificTranslationsPrefix();
    void qmlReadsTheModelAnswers_data();
    void qmlReadsTheModelAnswers();
};

void TestCoreSettings_::answersInvokableFromQml_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("byDefault");
    QTest::addColumn<bool>("ofModel");

    // The nine member readers keep their defaults in the model; the virtual answers follow its overrides.
    QTest::newRow("beveragesEnabled") << QByteArray("beveragesEnabled") << true << true;
    QTest::newRow("hasIngredientsMenu") << QByteArray("hasIngredientsMenu") << false << false;
    QTest::newRow("hasCupTypeMenu") << QByteArray("hasCupTypeMenu") << false << false;
    QTest::newRow("hasQ6100SmallSouthEurope") << QByteArray("hasQ6100SmallSouthEurope") << false << false;
    QTest::newRow("hasHundredPercentIndex") << QByteArray("hasHundredPercentIndex") << false << false;
    QTest::newRow("hasNonBlockingFailuresOnCustomization")
        << QByteArray("hasNonBlockingFailuresOnCustomization") << false << false;
    QTest::newRow("hasCanisterBrandResizeEnabled") << QByteArray("hasCanisterBrandResizeEnabled") << false << false;
    QTest::newRow("hasFbBrewerPosition") << QByteArray("hasFbBrewerPosition") << true << true;
    QTest::newRow("hasWetSugarManagement") << QByteArray("hasWetSugarManagement") << false << false;
    // The answers from here on are virtual and flip between the two columns. This one and the
    // three hasMultiple answers are called as methods here but read without parentheses in
    // qmlReadsTheModelAnswers, so each name has to work both ways.
    QTest::newRow("hasNoSugarStep") << QByteArray("hasNoSugarStep") << true << false;
    QTest::newRow("hasMultipleSugarCustomization") << QByteArray("hasMultipleSugarCustomization") << true << false;
    QTest::newRow("hasMultipleChocolateCustomization")
        << QByteArray("hasMultipleChocolateCustomization") << true << false;
    QTest::newRow("hasMultipleInstantPowderCustomization")
        << QByteArray("hasMultipleInstantPowderCustomization") << true << false;
    QTest::newRow("hasUpsellingCanisters") << QByteArray("hasUpsellingCanisters") << false << true;
    QTest::newRow("qrCodesAvailable") << QByteArray("qrCodesAvailable") << true << false;
}

void TestCoreSettings_::answersInvokableFromQml()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, byDefault);
    QFETCH(bool, ofModel);

    TestCoreSettings settings;
    ModelSettings model;
    // One row checks both objects: for hasUpsellingCanisters the plain settings must answer false
    // and the model true.
    QCOMPARE(invokeBool(&settings, name.constData()), QVariant(byDefault));
    QCOMPARE(invokeBool(&model, name.constData()), QVariant(ofModel));
}

void TestCoreSettings_::plainMembers()
{
    TestCoreSettings settings;
    QVERIFY(settings.configurationGroupName.isEmpty());
    QCOMPARE(settings.canisterBrandImageWidth, 120);
    QCOMPARE(settings.canisterBrandImageHeight, 70);
    QCOMPARE(settings.maxImageSize(), QSize(512, 512));
    QVERIFY(settings.supportedHydraulicCircuits().isEmpty());
    // The hardware level below is unchanged.
    QCOMPARE(settings.displaySettings().width, 1280);
    // Read by name, so the property inherited from the hardware level must still be published on
    // the derived object.
    QCOMPARE(settings.property("hasJugSupport"), QVariant(true));

    // The model assigns the flags in its constructor; the readers answer them.
    settings.m_hasIngredientsMenu = true;
    settings.m_beveragesEnabled = false;
    QCOMPARE(invokeBool(&settings, "hasIngredientsMenu"), QVariant(true));
    QCOMPARE(invokeBool(&settings, "beveragesEnabled"), QVariant(false));
}

// One row for each published property. The eleven rows match the count checked in
// customizationSettingsPublishesElevenMembers, so a new property needs a row here and a new count
// there.
void TestCoreSettings_::customizationSettingsDefaults_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("value");

    QTest::newRow("chocolateStepCount") << QByteArray("chocolateStepCount") << 2;
    QTest::newRow("sugarStepCount") << QByteArray("sugarStepCount") << 6;
    QTest::newRow("sugarDefaultValue") << QByteArray("sugarDefaultValue") << 1;
    QTest::newRow("syrupChoiceDefaultValue") << QByteArray("syrupChoiceDefaultValue") << 1;
    QTest::newRow("syrupChoiceStepCount") << QByteArray("syrupChoiceStepCount") << 3;
    QTest::newRow("syrupStepCount") << QByteArray("syrupStepCount") << 2;
    QTest::newRow("cupSizeStepCount") << QByteArray("cupSizeStepCount") << 2;
    QTest::newRow("cupTypesCount") << QByteArray("cupTypesCount") << 2;
    QTest::newRow("cupTypesDefaultValue") << QByteArray("cupTypesDefaultValue") << 0;
    QTest::newRow("milkStepCount") << QByteArray("milkStepCount") << 4;
    QTest::newRow("milkDefaultValue") << QByteArray("milkDefaultValue") << 1;
}

void TestCoreSettings_::customizationSettingsDefaults()
{
    QFETCH(QByteArray, name);
    QFETCH(int, value);

    TestCoreSettings settings;
    // Through the published property, as QML reads it.
    QVariant const published = settings.property("customizationSettings");
    // value() returns a default-constructed object when the conversion is impossible, so this
    // check stops the test before such an object could be compared.
    QVERIFY(published.canConvert<CustomizationSettings>());
    QCOMPARE(gadgetValue(published.value<CustomizationSettings>(), name.constData()), QVariant(value));
    // Read straight from the C++ struct, since this member has no property to look up.
    QCOMPARE(settings.customizationSettings().reservedValue, 3);
}

void TestCoreSettings_::customizationSettingsPublishesElevenMembers()
{
    TestCoreSettings settings;
    // The name must be registered and lead to the same id as the C++ type; an unknown name would
    // give 0.
    QCOMPARE(QMetaType::type("CustomizationSettings"), qMetaTypeId<CustomizationSettings>());
    QMetaObject const &meta = CustomizationSettings::staticMetaObject;
    QCOMPARE(meta.propertyCount(), 11);
    QCOMPARE(meta.indexOfProperty("reservedValue"), -1);
    // The model's answer carries the unpublished value along with its own changes.
    ModelSettings model;
    // Reading the property must reach the model's override: 4 comes from the override, while 2 and
    // 3 come from the core values it copied first.
    CustomizationSettings const ofModel = model.property("customizationSettings").value<CustomizationSettings>();
    QCOMPARE(ofModel.sugarStepCount, 4);
    QCOMPARE(ofModel.chocolateStepCount, 2);
    QCOMPARE(ofModel.reservedValue, 3);
}

void TestCoreSettings_::maxImageSizeByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("byDefault");
    QTest::addColumn<QSize>("ofModel");

    // The model overrides the general maximum and the display; categories keep their own size.
    QTest::newRow("product") << int(DatabaseImageProviderModel::ProductImage) << QSize(512, 512) << QSize(322, 198);
    QTest::newRow("nutritional") << int(DatabaseImageProviderModel::NutritionalImage) << QSize(512, 512)
                                 << QSize(322, 198);
    QTest::newRow("dispensing") << int(DatabaseImageProviderModel::ErogationImage) << QSize(512, 512)
                                << QSize(322, 198);
    // The category size is the same in both columns: it follows neither the general maximum nor
    // the display.
    QTest::newRow("category") << int(DatabaseImageProviderModel::CategoryImage) << QSize(489, 626) << QSize(489, 626);
    QTest::newRow("product filter") << int(DatabaseImageProviderModel::ProductFilterImage) << QSize(512, 512)
                                    << QSize(322, 198);
    // The banner takes the whole display, so the model's 322 x 198 maximum does not apply and its
    // 1024 x 600 display does.
    QTest::newRow("banner follows the display")
        << int(DatabaseImageProviderModel::BannerEntityImage) << QSize(1280, 800) << QSize(1024, 600);
    QTest::newRow("category logo") << int(DatabaseImageProviderModel::CategoryLogoImage) << QSize(512, 512)
                                   << QSize(322, 198);
}

void TestCoreSettings_::maxImageSizeByKind()
{
    QFETCH(int, kind);
    QFETCH(QSize, byDefault);
    QFETCH(QSize, ofModel);

    // The table holds the kind as an int, a type test data can store without registration, so it
    // is turned back into the enum here.
    auto const type = static_cast<DatabaseImageProviderModel::ImageType>(kind);
    TestCoreSettings settings;
    ModelSettings model;
    // The call goes through the base class, so the overload taking a kind has to reach the model's
    // answers by virtual dispatch. For ProductImage that gives 322 x 198.
    CoreSettings const &asCore = model;
    QCOMPARE(settings.maxImageSize(type), byDefault);
    QCOMPARE(asCore.maxImageSize(type), ofModel);
}

// Includes circuit 6, which ModelSettings accepts, to show that support comes from the model and
// not from the number itself. The int limits check the extremes.
void TestCoreSettings_::hydraulicCircuitsRefusedByDefault_data()
{
    QTest::addColumn<int>("circuit");

    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    QTest::newRow("1") << 1;
    QTest::newRow("tossani") << 6;
    QTest::newRow("max") << INT_MAX;
    QTest::newRow("min") << INT_MIN;
}

void TestCoreSettings_::hydraulicCircuitsRefusedByDefault()
{
    QFETCH(int, circuit);

    TestCoreSettings settings;
    // The default list of supported circuits is empty, so no number can be valid.
    QVERIFY(!settings.hydraulicCircuitValid(circuit));
    QCOMPARE(settings.modelSubtypeFromHydraulicCircuit(circuit), -1);
}

void TestCoreSettings_::hydraulicCircuitsOfTheModel_data()
{
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("subtype");

    QTest::newRow("standard") << 2 << true << int(HardwareSettings::SubtypeNewFenzoStd);
    QTest::newRow("tossani") << 6 << true << int(HardwareSettings::SubtypeNewFenzoTossani);
    QTest::newRow("between") << 3 << false << -1;
    QTest::newRow("0") << 0 << false << -1;
    QTest::newRow("-1") << -1 << false << -1;
}

void TestCoreSettings_::hydraulicCircuitsOfTheModel()
{
    QFETCH(int, circuit);
    QFETCH(bool, valid);
    QFETCH(int, subtype);

    ModelSettings model;
    CoreSettings const &settings = model;
    // ModelSettings does not override hydraulicCircuitValid, so this checks the core logic against
    // the model's list, while the subtype below comes from the model's own mapping. Circuit 2
    // passes both; circuit 3 gives false and -1.
    QCOMPARE(settings.hydraulicCircuitValid(circuit), valid);
    QCOMPARE(settings.modelSubtypeFromHydraulicCircuit(circuit), subtype);
}

void TestCoreSettings_::specificTranslationsPrefix()
{
    TestCoreSettings settings;
    QCOMPARE(settings.specificTranslationsPrefix(), QStringLiteral("ZT-Test_"));

    // A document without the key answers empty and reports the missing setting.
    TestCoreSettings without(QByteArrayLiteral(R"({"hardware": {}, "core": {"other": "x"}})"));
    // Must exist before the read below, since it is the read that has to log the missing key.
    LogCatcher catcher;
    QCOMPARE(without.specificTranslationsPrefix(), QString());
    QVERIFY(catcher.contains(QStringLiteral("core/specificTranslationsPrefix")));
}

// The map keys are the property names of the QML object in the test, so a name changed in one
// place must change in the other. For reserved the expected value is the text "undefined", because
// the QML stores the result of typeof.
void TestCoreSettings_::qmlReadsTheModelAnswers_data()
{
    QTest::addColumn<bool>("model");
    QTest::addColumn<QVariantMap>("expected");

    QTest::newRow("defaults") << false
                              << QVariantMap { { "noSugarStep", true }, { "multipleSugar", true },
                                     { "multipleChocolate", true }, { "multipleInstant", true }, { "sugarSteps", 6 },
                                     { "milkDefault", 1 }, { "reserved", QString("undefined") },
                                     { "ingredientsMenu", false }, { "upselling", false }, { "qrCodes", true },
                                     { "displayWidth", 1280 } };
    QTest::newRow("model") << true
                           << QVariantMap { { "noSugarStep", false }, { "multipleSugar", false },
                                  { "multipleChocolate", false }, { "multipleInstant", false }, { "sugarSteps", 4 },
                                  { "milkDefault", 2 }, { "reserved", QString("undefined") },
                                  { "ingredientsMenu", false }, { "upselling", true }, { "qrCodes", false },
                                  { "displayWidth", 1024 } };
}

void TestCoreSettings_::qmlReadsTheModelAnswers()
{
    QFETCH(bool, model);
    QFETCH(QVariantMap, expected);

    // Declared before the engine because a context property does not take ownership: the object
    // has to outlive the bindings that read it.
    std::unique_ptr<TestCoreSettings> settings(model ? new ModelSettings : new TestCoreSettings);
    QmlWarningCollector warnings;
    {
        // The inner block destroys the root object and then the engine before the warnings are
        // checked, so warnings raised during teardown count too.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("coreSettings", settings.get());
        QQmlComponent component(&engine);
        // The document is compiled from this string; the URL after it only names it in error
        // messages and serves as the base for relative paths.
        component.setData(R"(
            import QtQuick 2.15
            QtObject {
                property bool noSugarStep: coreSettings.hasNoSugarStep
                property bool multipleSugar: coreSettings.hasMultipleSugarCustomization
                property bool multipleChocolate: coreSettings.hasMultipleChocolateCustomization
                property bool multipleInstant: coreSettings.hasMultipleInstantPowderCustomization
                property int sugarSteps: coreSettings.customizationSettings.sugarStepCount
                property int milkDefault: coreSettings.customizationSettings.milkDefaultValue
                property string reserved: typeof coreSettings.customizationSettings.reservedValue
                property bool ingredientsMenu: coreSettings.hasIngredientsMenu()
                property bool upselling: coreSettings.hasUpsellingCanisters()
                property bool qrCodes: coreSettings.qrCodesAvailable()
                property int displayWidth: coreSettings.displaySettings.width
            })",
            QUrl("qrc:/CoreSettings.qml"));
        // create() returns null when the document does not compile, and the next check then prints
        // the reason. The caller owns the object, hence the unique_ptr.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        // The first mismatch ends the test and names the property with the value found, for
        // example sugarSteps when the model's 4 is not read.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QVariant const actual = root->property(it.key().toLatin1().constData());
            QVERIFY2(actual == *it, qPrintable(it.key() + ": " + actual.toString()));
        }
    }
    // A binding that fails leaves its property at the initial value, which for a bool is false and
    // may equal the expected answer, as with ingredientsMenu. Only the warning would then reveal
    // the failure.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestCoreSettings_)

#include "tst_coresettings.moc"
