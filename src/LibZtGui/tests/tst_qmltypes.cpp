/*
 * Checks the QML side of the native types: each test builds small QML snippets in a fresh engine,
 * or converts variants directly, and compares the outcome with native values. The first slot
 * registers the types once for the whole process, and the later slots rely on that. Tests that
 * load pages hold a warning collector around an inner block, so the engine and its objects are
 * gone before the collected text is checked. Tables in the _data slots feed the slots of the same
 * name, one run per row.
 */
#include "GuiTestMain.h"
#include "QmlWarningCollector.h"

#include "FailureCommonList.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "InputsOutputs.h"
#include "LogNode.h"
#include "banner/BannerManager.h"
#include "coffeetogo/AbstractCoffeeToGo.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/email/EmailGeneralSettings.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "guienvironment/GuiEnvironment.h"
#include "guienvironment/QmlDurationTypes.h"
#include "loyalty/Manager.h"
#include "machine/multicup/MultiCupDevice.h"
#include "machine/multicup/MulticupCup.h"
#include "menu/PageLock.h"
#include "multimachines/BaseSlaveMachine.h"
#include "machine/connectivity/modem3G/ModemParameters.h"
#include "product/Product.h"
#include "product/RecipeCustomization.h"
#include "qrcode/QrCode.h"
#include "recipes/AbstractIngredient.h"
#include "translation/TypedString.h"
#include "webview/HostRelativeUrl.h"

#include <QLocale>
#include <QMetaType>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <chrono>
#include <memory>

using GripperPosition = int;

// A native object with a property of the typedef's name, as the cup gripper pages use.
class Gripper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(GripperPosition position READ position WRITE setPosition NOTIFY positionChanged)

public:
    GripperPosition position() const { return m_position; }
    void setPosition(GripperPosition position)
    {
        // Writing the current value emits nothing, so a binding is re-evaluated only on a real
        // change. Going from 0 to 7 emits once; a second 7 returns here.
        if (m_position == position)
            return;
        // Stored before the signal goes out, because bindings call position() again while the
        // signal is being delivered.
        m_position = position;
        emit positionChanged();
    }

signals:
    void positionChanged();

private:
    // Starts at 0, so the 7 written by the test page counts as a change.
    GripperPosition m_position = 0;
};

// A native object whose properties are typed with the QML interfaces.
class InterfaceHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractQrCode *code MEMBER m_code NOTIFY changed)
    Q_PROPERTY(multicup::MultiCupDevice *device MEMBER m_device NOTIFY changed)
    Q_PROPERTY(multicup::MulticupCup *cup MEMBER m_cup NOTIFY changed)

public:
    // Public so that a test can set the pointers directly. Such an assignment emits nothing; only
    // a write through the property system emits changed(). The holder owns none of the three
    // objects.
    AbstractQrCode *m_code = nullptr;
    multicup::MultiCupDevice *m_device = nullptr;
    multicup::MulticupCup *m_cup = nullptr;

signals:
    // Shared by the three properties, so a write to one of them also re-evaluates bindings that
    // read the other two.
    void changed();
};

namespace {

using DoubleSeconds = std::chrono::duration<double>;

// Builds one object from QML text. Returns null when the text doesn't compile or the object can't
// be made, and then *errors says why; on success *errors is overwritten too, so the pointer must
// be valid. The caller owns the result and must destroy it before the engine, which is why tests
// declare the engine first.
std::unique_ptr<QObject> create(QQmlEngine &engine, QByteArray const &qml, QString *errors)
{
    QQmlComponent component(&engine);
    // The text comes from memory. The URL only gives the document a name for messages and a base
    // for relative paths.
    component.setData(qml, QUrl(QStringLiteral("qrc:/page.qml")));
    // The object outlives the component, which is local to this function.
    std::unique_ptr<QObject> object(component.create());
    *errors = component.errorString();
    // Error text is copied out before this return, since the component that holds it dies here.
    return object;
}

} // namespace

// The native types of QML: the uncreatable ones with their reasons, the interfaces as property types, the
// meta types under their names with the typedef, and the duration conversions.
class TestQmlTypes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the others, and a failure in it keeps the remaining slots from
    // running, so none of them meets unregistered types.
    void initTestCase();
    void uncreatableTypes_data();
    void uncreatableTypes();
    void metaTypesByName_data();
    void metaTypesByName();
    void interfacesAsPropertyTypes();
    void gripperPositionIsAnInteger();
    void modemParametersFromQml_data();
    void modemParametersFromQml();
    void settingsObjectsFromQml();
    void durationsToNumbers_data();
    void durationsToNumbers();
    void numbersToDurations_data();
    void numbersToDurations();
};

void TestQmlTypes::initTestCase()
{
    // The log's own lines go to the log, not to the message handler the collectors watch.
    LogNode::instance();
    // Created after the log instance and before the registration, so it catches what both
    // registration calls print.
    QmlWarningCollector warnings;
    GuiEnvironment::registerQmlTypes();
    // A second call changes nothing and says nothing.
    GuiEnvironment::registerQmlTypes();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Each row gives the import module, the QML name and the exact refusal text. The char const *
// cells are stored as QString, matching the column type.
void TestQmlTypes::uncreatableTypes_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QString const zt = QStringLiteral("com.zt");
    // An empty reason leaves the engine's own text.
    QString const none = QStringLiteral("Element is not creatable.");
    // These names expect the engine's generic text, so the row carries no wording specific to the
    // type.
    for (char const *name : { "CoreEnvironment", "AbstractPreparationStep", "AbstractIngredient", "QAbstractItemModel",
             "MachineSettings", "HardwareSettings", "DisplaySettings", "CustomizationSettings", "InputsOutputs",
             "HostRelativeUrl", "VirtualDB" })
        QTest::newRow(name) << zt << name << none;
    // Here the reason is built from the name: "Cup" expects "Cup cannot be created in QML",
    // without a full stop.
    for (char const *name : { "ChangeGiverDevice", "CashlessDevice", "ParallelCoinValidatorDevice",
             "BillValidatorDevice", "AbstractAuditProtocol", "ExecutiveChangeGiverDevice", "AbstractCupSensor",
             "SlaveMachinesManager", "SlaveMachine", "AbstractSlaveMachine", "BaseSlaveMachine", "RemoteDisplay",
             "RemoteTemperatureManager", "SlaveMachineInfo", "CoffeeToGoManager", "CoffeeToGoModule",
             "AbstractCoffeeToGo", "ProductAccessor", "AbstractErogationProtocol", "HardwareEnvironment",
             "FileSystemUtility", "PaginationHelper", "DatabaseImage", "GuiManager", "MulticupColumnConnection",
             "MulticupColumn", "MulticupManager", "Dodivevav", "DaddManager", "CupUnit", "Cup" })
        QTest::newRow(name) << zt << name << QString::fromLatin1(name) + QStringLiteral(" cannot be created in QML");
    // Written out by hand, as are the single rows below, because the text doesn't follow the
    // pattern of the loop: this one begins with a small v, others end in a full stop or use a
    // qualified C++ name. The comparison is exact, so such details count.
    QTest::newRow("VacuumManager") << zt << "VacuumManager"
                                   << "vacuumManager cannot be created in QML";
    QTest::newRow("ParametersLimits") << zt << "ParametersLimits"
                                      << "Parameters limits can only be created from c++.";
    // The only rows imported from a module other than com.zt.
    for (char const *name : { "BannerModel", "BannerEntity", "BannerTextField", "BannerManager" })
        QTest::newRow(name) << "Models" << name << "Creation unavailable";
    QTest::newRow("UserManual") << zt << "UserManual"
                                << "UserManual cannot be created in QML.";
    QTest::newRow("TestProcedure") << zt << "TestProcedure"
                                   << "core::test::procedures::TestProcedure cannot be instantiated in QML";
    QTest::newRow("TestProcManager") << zt << "TestProcManager"
                                     << "core::test::ProcedureManager cannot be instantiated in QML";
    QTest::newRow("LoyaltyManager") << zt << "LoyaltyManager"
                                    << "LoyaltyManager cannot be created in QML.";
    QTest::newRow("EnvVarUi") << zt << "EnvVarUi"
                              << "EnvVarUi cannot be created from QML";
}

void TestQmlTypes::uncreatableTypes()
{
    QFETCH(QString, module);
    QFETCH(QString, name);
    QFETCH(QString, reason);

    QQmlEngine engine;
    // The component is used directly instead of through create(), because the test needs the
    // separate error entries with their line numbers, not one joined string.
    QQmlComponent component(&engine);
    // The type itself is known: a property of it is fine, an instance is refused with the reason.
    component.setData(QStringLiteral("import QtQml 2.15\nimport %1 1.0\nQtObject { property %2 known: null; "
                                     "property QtObject made: %2 {} }\n")
                          .arg(module, name)
                          .toUtf8(),
        QUrl(QStringLiteral("qrc:/uncreatable.qml")));
    QVERIFY(component.isError());
    QList<QQmlError> const errors = component.errors();
    // Exactly one error shows that the import and the "known" property were accepted and that only
    // the attempt to make an instance was refused.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().description(), reason);
    QCOMPARE(errors.first().line(), 3);
}

void TestQmlTypes::interfacesAsPropertyTypes()
{
    // The native objects and both holders are declared ahead of the engine, so they are destroyed
    // after it and the page never sees a dangling pointer.
    QrCode code;
    code.setData(QStringLiteral("https://example.com/manual"));
    multicup::MultiCupDevice device;
    // The 80 comes back below as the cup's gripperPosition.
    multicup::MulticupCup cup(QStringLiteral("Mug"), 80, false, 4);
    InterfaceHolder source;
    // Set before the page exists, because these direct writes emit no signal that a binding could
    // react to.
    source.m_code = &code;
    source.m_device = &device;
    source.m_cup = &cup;
    // Its three pointers start as null, so whatever they hold at the end was put there by the
    // page's script.
    InterfaceHolder target;

    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("source"), &source);
        engine.rootContext()->setContextProperty(QStringLiteral("target"), &target);
        QString errors;
        // Read from one native object, used, and handed to another through the same typed properties.
        std::unique_ptr<QObject> page = create(engine, R"(
            import QtQml 2.15
            import com.zt 1.0
            QtObject {
                property string text: source.code.data
                property bool valid: source.code.isValid
                property int gripper: source.cup.gripperPosition
                property int subDevices: source.device.multicupSubDevicesStatusList.length
                Component.onCompleted: {
                    target.code = source.code
                    target.device = source.device
                    target.cup = source.cup
                }
            })",
            &errors);
        QVERIFY2(page, qPrintable(errors));
        QCOMPARE(page->property("text").toString(), QStringLiteral("https://example.com/manual"));
        QCOMPARE(page->property("valid").toBool(), true);
        QCOMPARE(page->property("gripper").toInt(), 80);
        // Compared with the native count, so the test doesn't depend on how many sub-devices a
        // default device has.
        QCOMPARE(page->property("subDevices").toInt(), device.subDevices().size());
        // The addresses must match: QML has to pass on the same object, not a wrapper or a copy.
        QCOMPARE(target.m_code, &code);
        QCOMPARE(target.m_device, &device);
        QCOMPARE(target.m_cup, &cup);
    }
    // Outside the block, so messages printed while the page and engine are torn down count as
    // well.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Each row pairs a type name, as a string, with the id it must resolve to. An id of -1 means the
// name only has to be known.
void TestQmlTypes::metaTypesByName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("type");

    // The interfaces' pointer and list types, known by name from their registration alone.
    for (char const *name : { "AbstractQrCode*", "QQmlListProperty<AbstractQrCode>", "multicup::MultiCupDevice*",
             "QQmlListProperty<multicup::MultiCupDevice>", "multicup::MulticupCup*",
             "QQmlListProperty<multicup::MulticupCup>" })
        QTest::newRow(name) << QByteArray(name) << -1;
    // The string may be shorter than the C++ name: "SupplyVoltage" must give the same id as
    // HardwareSettings::SupplyVoltage. Dropping such a name from the registration breaks lookups
    // by string even though the C++ type itself is still known.
    QTest::newRow("SupplyVoltage") << QByteArray("SupplyVoltage") << qMetaTypeId<HardwareSettings::SupplyVoltage>();
    QTest::newRow("LogicalPumpId") << QByteArray("LogicalPumpId") << qMetaTypeId<InputsOutputs::LogicalPumpId>();
    QTest::newRow("ProtocolEnum") << QByteArray("HostRelativeUrl::ProtocolEnum")
                                  << qMetaTypeId<webview::HostRelativeUrl::ProtocolEnum>();
    QTest::newRow("FailureID") << QByteArray("FailureID") << qMetaTypeId<FailureCommonList::FailureID>();
    QTest::newRow("PresetID") << QByteArray("PresetID") << qMetaTypeId<EmailGeneralSettings::PresetID>();
    QTest::newRow("PageLock") << QByteArray("PageLock") << qMetaTypeId<PageLock>();
    QTest::newRow("StringType") << QByteArray("TypedString::StringType") << qMetaTypeId<TypedString::StringType>();
    QTest::newRow("Language") << QByteArray("QLocale::Language") << qMetaTypeId<QLocale::Language>();
    QTest::newRow("ProductType") << QByteArray("Product::ProductType") << qMetaTypeId<Product::ProductType>();
    // The multicup namespace is left out of the string here, while the LidsNumber row below keeps
    // its namespace. The strings have to stay as they are written.
    QTest::newRow("MultiCupDevicesType")
        << QByteArray("AbstractMultiCupDevice::AbstractMultiCupDevicesType")
        << qMetaTypeId<multicup::AbstractMultiCupDevice::AbstractMultiCupDevicesType>();
    QTest::newRow("MultiCupDeviceStatus")
        << QByteArray("AbstractMultiCupDevice::AbstractMultiCupDeviceStatus")
        << qMetaTypeId<multicup::AbstractMultiCupDevice::AbstractMultiCupDeviceStatus>();
    QTest::newRow("LidsNumber") << QByteArray("CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber")
                                << qMetaTypeId<CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber>();
    QTest::newRow("ProductNameMode") << QByteArray("GeneralSettings::ProductNameMode")
                                     << qMetaTypeId<GeneralSettings::ProductNameMode>();
    QTest::newRow("IngredientType") << QByteArray("AbstractIngredient::IngredientType")
                                    << qMetaTypeId<AbstractIngredient::IngredientType>();
    QTest::newRow("Boilers") << QByteArray("AbstractErogationProtocol::Boilers")
                             << qMetaTypeId<AbstractErogationProtocol::Boilers>();
    QTest::newRow("SlaveMachinesNumber") << QByteArray("MultiMachines::BaseSlaveMachine::SlaveMachinesNumber")
                                         << qMetaTypeId<MultiMachines::BaseSlaveMachine::SlaveMachinesNumber>();
    QTest::newRow("ErogationTestType") << QByteArray("AbstractErogationProtocol::ErogationTestType")
                                       << qMetaTypeId<AbstractErogationProtocol::ErogationTestType>();
    QTest::newRow("MachineModel") << QByteArray("HardwareEnvironment::MachineModel")
                                  << qMetaTypeId<HardwareEnvironment::MachineModel>();
    // A typedef of int has no id of its own, so its name must lead to the built-in Int.
    QTest::newRow("GripperPosition") << QByteArray("GripperPosition") << int(QMetaType::Int);
    QTest::newRow("BannerConfiguration") << QByteArray("core::banner::BannerManager::Configuration")
                                         << qMetaTypeId<core::banner::BannerManager::Configuration>();
    QTest::newRow("LoyaltyDates") << QByteArray("core::loyalty::Manager::LoyaltyDates")
                                  << qMetaTypeId<core::loyalty::Manager::LoyaltyDates>();
}

void TestQmlTypes::metaTypesByName()
{
    QFETCH(QByteArray, name);
    QFETCH(int, type);
    if (type == -1) {
        // type() returns UnknownType for a name nobody registered.
        QVERIFY(QMetaType::type(name.constData()) != QMetaType::UnknownType);
        return;
    }
    // Without this check, an unknown type paired with an unknown name would compare equal and
    // pass.
    QVERIFY(type != QMetaType::UnknownType);
    QCOMPARE(QMetaType::type(name.constData()), type);
}

// Reads and writes a property declared with the typedef's name and expects it to behave as a plain
// number in both directions.
void TestQmlTypes::gripperPositionIsAnInteger()
{
    Gripper gripper;
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("gripper"), &gripper);
        QString errors;
        std::unique_ptr<QObject> page = create(engine, R"(
            import QtQml 2.15
            QtObject {
                property int bound: gripper.position
                property var read
                Component.onCompleted: { gripper.position = 7; read = gripper.position }
            })",
            &errors);
        QVERIFY2(page, qPrintable(errors));
        // The binding read 0 when it was first evaluated. It is 7 now only because the write in
        // onCompleted emitted positionChanged().
        QCOMPARE(page->property("bound").toInt(), 7);
        QCOMPARE(gripper.position(), 7);
        QCOMPARE(page->property("read"), QVariant(7));
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// One row per property: its name, the value a fresh object must show, and a different value to
// write. The two must differ, or the change counts of 1 and 2 can't be reached.
void TestQmlTypes::modemParametersFromQml_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("isEnabled") << QByteArray("isEnabled") << QVariant(false) << QVariant(true);
    QTest::newRow("pin") << QByteArray("pin") << QVariant(QStringLiteral("4826")) << QVariant(QStringLiteral("1357"));
    // Taken from the class, so the row follows the default when that changes.
    QTest::newRow("apn") << QByteArray("apn") << QVariant(ModemParameters::defaultApn())
                         << QVariant(QStringLiteral("web.provider"));
    // A null QString equals an empty one in the comparison, so either form read back from QML
    // passes.
    QTest::newRow("user") << QByteArray("user") << QVariant(QString()) << QVariant(QStringLiteral("operator"));
    QTest::newRow("password") << QByteArray("password") << QVariant(QString()) << QVariant(QStringLiteral("s3cret"));
    QTest::newRow("roaming") << QByteArray("roaming") << QVariant(false) << QVariant(true);
}

void TestQmlTypes::modemParametersFromQml()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, initial);
    QFETCH(QVariant, value);

    // Keeps the apn row meaningful: with an empty default, it couldn't tell a default that was
    // applied from one that was forgotten.
    QVERIFY(!ModemParameters::defaultApn().isEmpty());
    // QML capitalizes the first letter of the property in a handler's name: "apn" needs
    // onApnChanged, "isEnabled" needs onIsEnabledChanged.
    QByteArray const handler = property.left(1).toUpper() + property.mid(1);
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        QString errors;
        // Declared, written twice with the same value and once back: a change signal for each change only.
        QString const qml = QStringLiteral(R"(
            import QtQml 2.15
            import com.zt 1.0
            ModemParameters {
                property var initial
                property int changes: 0
                on%1Changed: changes += 1
                function write(value) { %2 = value }
                Component.onCompleted: initial = %2
            })");
        // The two-argument arg() fills both places in one pass, %1 with the handler name and both
        // %2 with the property.
        std::unique_ptr<QObject> modem
            = create(engine, qml.arg(QString::fromLatin1(handler), QString::fromLatin1(property)).toUtf8(), &errors);
        QVERIFY2(modem, qPrintable(errors));
        QVERIFY(qobject_cast<ModemParameters *>(modem.get()));
        // The page stored this in onCompleted, before the first write below.
        QCOMPARE(modem->property("initial"), initial);
        // For roaming: false to true makes the count 1, true again leaves it at 1, and the write
        // back to false after the loop makes it 2.
        for (QVariant const &written : { value, value }) {
            // A function declared in QML takes untyped parameters, which the meta-object lists as
            // QVariant, so the argument must be passed as one.
            QVERIFY(QMetaObject::invokeMethod(modem.get(), "write", Q_ARG(QVariant, written)));
            QCOMPARE(modem->property(property.constData()), value);
            QCOMPARE(modem->property("changes").toInt(), 1);
        }
        QVERIFY(QMetaObject::invokeMethod(modem.get(), "write", Q_ARG(QVariant, initial)));
        QCOMPARE(modem->property(property.constData()), initial);
        QCOMPARE(modem->property("changes").toInt(), 2);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Creates the settings objects purely from QML and checks that their nested parts reach QML as the
// very objects the native getters return.
void TestQmlTypes::settingsObjectsFromQml()
{
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        QString errors;
        std::unique_ptr<QObject> page = create(engine, R"(
            import QtQml 2.15
            import com.zt 1.0
            QtObject {
                property EmailSettings email: EmailSettings {}
                property var parts: [email.emailGeneralSettings, email.emailEventSettings,
                    email.emailFailureSettings, email.emailEvadtsSettings]
                property Configuration configuration: Configuration {}
                property int configurationId: configuration.id
                property var configurationEmail: configuration.emailSettings.emailGeneralSettings
                property RecipeCustomization customization: RecipeCustomization {}
                property int customizationType: customization.type
                property int steps: customization.stepsCount
                property int choices: customization.customizationChoices.length
                property int choice: customization.currentChoiceIndex
            })",
            &errors);
        QVERIFY2(page, qPrintable(errors));

        // value() yields null if the property holds another type, hence the check that follows.
        auto *email = page->property("email").value<EmailSettings *>();
        QVERIFY(email);
        QVariantList const parts = page->property("parts").toList();
        QCOMPARE(parts.size(), 4);
        // The positions follow the order of the array in the page: general, event, failure,
        // evadts. Reordering one side means reordering the other.
        QCOMPARE(parts.at(0).value<QObject *>(), email->generalSettings());
        QCOMPARE(parts.at(1).value<QObject *>(), email->eventSettings());
        QCOMPARE(parts.at(2).value<QObject *>(), email->failureSettings());
        QCOMPARE(parts.at(3).value<QObject *>(), email->evadtsSettings());

        auto *configuration = page->property("configuration").value<Configuration *>();
        QVERIFY(configuration);
        // The page is the parent, so the configuration is deleted together with it.
        QCOMPARE(configuration->parent(), page.get());
        // -1 is the id of a configuration that was just created.
        QCOMPARE(page->property("configurationId").toInt(), -1);
        QCOMPARE(
            page->property("configurationEmail").value<QObject *>(), configuration->emailSettings()->generalSettings());

        QVERIFY(page->property("customization").value<RecipeCustomization *>());
        // A new customization has no type, no steps and no choices, and its current index is -1
        // because there is nothing to point at.
        QCOMPARE(page->property("customizationType").toInt(), int(RecipeCustomization::NoTypeCustomization));
        QCOMPARE(page->property("steps").toInt(), 0);
        QCOMPARE(page->property("choices").toInt(), 0);
        QCOMPARE(page->property("choice").toInt(), -1);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// The number is the count in the duration's own unit, with no conversion to seconds: 1500 ms gives
// 1500. As int, a whole count keeps its low 32 bits, and a fractional one is cut toward zero.
void TestQmlTypes::durationsToNumbers_data()
{
    QTest::addColumn<QVariant>("duration");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<double>("asDouble");

    using namespace std::chrono;
    QTest::newRow("90 s") << QVariant::fromValue(seconds(90)) << 90 << 90.0;
    QTest::newRow("-3 min") << QVariant::fromValue(minutes(-3)) << -3 << -3.0;
    // 0x100000005 is 4294967301. Its low 32 bits are 5, while the double holds the full count.
    QTest::newRow("minutes wrap") << QVariant::fromValue(minutes(0x100000005LL)) << 5 << 4294967301.0;
    // One above the largest int, so it wraps to -2147483648.
    QTest::newRow("milliseconds wrap") << QVariant::fromValue(milliseconds(0x80000000LL)) << int(0x80000000u)
                                       << 2147483648.0;
    QTest::newRow("1500 ms") << QVariant::fromValue(milliseconds(1500)) << 1500 << 1500.0;
    // -4294967297 is -1 minus 2 to the power of 32, which leaves -1 in the low 32 bits.
    QTest::newRow("seconds wrap") << QVariant::fromValue(seconds(-0x100000001LL)) << -1 << -4294967297.0;
    QTest::newRow("2.9 s double") << QVariant::fromValue(DoubleSeconds(2.9)) << 2 << 2.9;
    // Cut toward zero, so -2 and not -3 as rounding down would give.
    QTest::newRow("-2.9 s double") << QVariant::fromValue(DoubleSeconds(-2.9)) << -2 << -2.9;
}

void TestQmlTypes::durationsToNumbers()
{
    QFETCH(QVariant, duration);
    QFETCH(int, asInt);
    QFETCH(double, asDouble);

    QVERIFY(duration.canConvert<int>());
    QVERIFY(duration.canConvert<double>());
    QCOMPARE(duration.value<int>(), asInt);
    QCOMPARE(duration.value<double>(), asDouble);
    // convert() changes the variant in place, so it works on a copy. This covers conversion by
    // type id beside the value<int>() call above.
    QVariant converted = duration;
    QVERIFY(converted.convert(QMetaType::Int));
    QCOMPARE(converted, QVariant(asInt));
}

// The reverse direction: a plain number becomes the count of whichever duration is asked for, so 7
// means 7 minutes, 7 seconds or 7 milliseconds.
void TestQmlTypes::numbersToDurations_data()
{
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<double>("doubleCount");

    QTest::newRow("int 7") << QVariant(7) << qint64(7) << 7.0;
    QTest::newRow("int -5") << QVariant(-5) << qint64(-5) << -5.0;
    QTest::newRow("double 2.9") << QVariant(2.9) << qint64(2) << 2.9;
    QTest::newRow("double -2.9") << QVariant(-2.9) << qint64(-2) << -2.9;
    // 30000000000 doesn't fit in 32 bits, so this row fails if the conversion passes through int
    // on its way.
    QTest::newRow("double 3e10") << QVariant(3e10) << qint64(30000000000LL) << 3e10;
}

void TestQmlTypes::numbersToDurations()
{
    QFETCH(QVariant, number);
    QFETCH(qint64, count);
    QFETCH(double, doubleCount);

    QVERIFY(number.canConvert<std::chrono::minutes>());
    // The cast gives both sides one type, as QCOMPARE requires; the type of count() depends on the
    // standard library.
    QCOMPARE(qint64(number.value<std::chrono::minutes>().count()), count);
    QCOMPARE(qint64(number.value<std::chrono::seconds>().count()), count);
    QCOMPARE(qint64(number.value<std::chrono::milliseconds>().count()), count);
    // A duration based on double keeps the fraction: 2.9 stays 2.9 here, where the whole-number
    // units above give 2.
    QCOMPARE(number.value<DoubleSeconds>().count(), doubleCount);
}

// The Q_OBJECT classes are defined in this .cpp, so their moc output is included below, after the
// definitions it needs.
ZT_GUI_TEST_MAIN(TestQmlTypes)

#include "tst_qmltypes.moc"
