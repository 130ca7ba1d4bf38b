/*
 * Builds a working GUI environment for tests in one constructor: paths and settings first, then
 * the environment, a configuration group on disk, and last a QML root window bound to the GUI
 * manager. A step that fails ends the constructor early and leaves the fixture not ready, so a
 * test checks isReady() before anything else. The helpers then drive the CPU and dispensing states
 * by running the event loop until a state settles, and the destructor takes the parts down in a
 * fixed order.
 */
#include "GuiManagerFixture.h"

#include "ConfigurationGroupFixture.h"
#include "LogTestHelpers.h"
#include "TestCatalogues.h"
#include "TestFonts.h"

#include "canbus/CanBus.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "dialog/ModalItem.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"

#include <QDebug>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// The mask's bindings test topMostDialog before reading from it, because it is null while no
// dialog is open. The mask lies at z 100 and its MouseArea takes the clicks meant for items below;
// the toast at z 200 stays visible above it.
char const RootWindow[] = R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0

Window {
    width: 400
    height: 300
    visible: true

    Item {
        objectName: "mainItem"
        anchors.fill: parent

        Rectangle {
            objectName: "modalMask"
            anchors.fill: parent
            z: 100
            visible: guiManager.topMostDialog !== null
            color: guiManager.topMostDialog ? guiManager.topMostDialog.modalMaskColor : "black"
            opacity: guiManager.topMostDialog ? guiManager.topMostDialog.modalMaskOpacity : 0
            MouseArea { anchors.fill: parent }
        }

        Text {
            objectName: "toast"
            z: 200
            text: guiManager.toastText
            visible: guiManager.toastVisible
        }
    }

    ModalItem { objectName: "dialogA" }
    ModalItem { objectName: "dialogB"; modalityLevel: ModalItem.High; modalMaskColor: "#336699" }
    ModalItem { objectName: "dialogC" }
}
)";

} // namespace

QByteArray GuiManagerFixture::defaultModelSettings()
{
    // Some entries are incomplete: languages 37, 42 and 58 have no name, one best-seller layout
    // has no columns and another has the text "x" for its rows. Tests that use the defaults meet
    // these entries too.
    return QByteArrayLiteral(R"({
        "hardware": { "usbPath": "/run/media" },
        "core": { "specificTranslationsPrefix": "ZT-Test_" },
        "gui": {
            "technicalStylePath": "qrc:/qml/Technical/Style.qml",
            "fonts": [ { "font": "DejaVuSans.ttf", "isDefaultFont": true } ],
            "layoutFile": "qrc:/qml/layouts/Portrait.qml",
            "maximumPossibleLanguages": "3",
            "languagesSupported": [ { "id": 31, "name": "English" }, { "id": 37 }, { "id": 42 }, { "id": 58 } ],
            "productsLayoutsSupported": [ { "rows": 3, "columns": 4 }, { "rows": 2, "columns": 2 } ],
            "categoriesLayoutsSupported": [ { "rows": 1, "columns": 5 } ],
            "directSelectionLayouts": {
                "short": [ { "rows": 2, "columns": 3 } ],
                "tall": [ { "rows": 4, "columns": 3 }, { "rows": 5, "columns": 3 } ]
            },
            "bestSellerLayouts": [ { "rows": 1, "columns": 3 }, { "rows": 2 }, { "rows": "x", "columns": 6 } ]
        }
    })");
}

GuiManagerFixture::GuiManagerFixture(QByteArray const &modelSettings)
    : GuiManagerFixture(std::function<void(TestGuiSettings &)>(), modelSettings)
{
}

GuiManagerFixture::GuiManagerFixture(std::function<void(TestGuiSettings &)> const &prepareSettings,
    QByteArray const &modelSettings, HardwareEnvironment::MachineModel model, int extraCoreModules,
    QStringList const &groupStatements)
    : m_system(std::make_unique<SystemRootFixture>())
    , m_previousHandler(qInstallMessageHandler(nullptr))
{
    // Qt returns the current message handler only when another is installed, so the initializer
    // list installs the default one to learn it, and this line puts the old one back at once. The
    // destructor needs the stored pointer again.
    qInstallMessageHandler(m_previousHandler);
    initTestPaths(m_root);
    QDir().mkpath(m_root.filePath(QStringLiteral("app/bin/plugins")));
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    installTestFont(QStringLiteral("DejaVuSans.ttf"));
    m_settings = std::make_unique<TestGuiSettings>(modelSettings);
    // Runs before the environment is given the settings, so the caller's changes are in place when
    // createEnvironment() builds the modules. An empty function is skipped.
    if (prepareSettings)
        prepareSettings(*m_settings);
    // The environment gets a plain pointer while the fixture keeps ownership; the settings are
    // freed only after the destructor has reset the environment.
    m_environment = std::make_unique<TestGuiEnvironment>(model, m_settings.get());
    m_environment->setCoreModules(CoreEnvironment::ConfigurationManagerModule
        | CoreEnvironment::UserSelectionManagerModule | CoreEnvironment::PaymentModule | CoreEnvironment::MachineModule
        | extraCoreModules);
    m_environment->setGuiModules(GuiEnvironment::GuiManagerModule);
    m_environment->createEnvironment();
    // Created after the environment, so messages from building it do not appear in qmlWarnings().
    m_warnings = std::make_unique<QmlWarningCollector>();
    if (!installTestCatalogues(*m_environment))
        return;

    ConfigurationManager *configurations = configurationManager();
    ConfigurationGroupFixture group;
    // The group takes its model name from the environment, so it can be written only once that
    // exists, and the file must be on disk before the manager is told to use it.
    group.modelName = m_environment->databaseModelName();
    group.loadable = true;
    group.statements = groupStatements;
    m_groupFile = configurations->configurationGroupsFolder() + QStringLiteral("Cafe.sqlite");
    QString error;
    if (!group.writePlain(m_groupFile, &error)) {
        qWarning("GuiManagerFixture: %s", qPrintable(error));
        return;
    }
    // The configuration is chosen only if the group was accepted; when either call fails, no
    // window is loaded.
    if (!configurations->setConfigurationGroup(m_groupFile)
        || !configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId))
        return;

    // The type and the context property must both be in place before loadData(): the QML text
    // creates ModalItem objects, and its bindings read guiManager as soon as they are evaluated.
    qmlRegisterType<gui::dialog::ModalItem>("com.zt", 1, 0, "ModalItem");
    QQmlApplicationEngine *engine = m_environment->engine();
    engine->rootContext()->setContextProperty(QStringLiteral("guiManager"), manager());
    engine->loadData(QByteArray(RootWindow));
    // The list stays empty when the QML text could not be compiled or created.
    if (engine->rootObjects().isEmpty())
        return;
    m_window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
    if (!m_window)
        return;
    m_environment->setMainWindow(m_window);
    m_environment->setMainItem(m_window->findChild<QQuickItem *>(QStringLiteral("mainItem")));
    // Reached only when all earlier steps succeeded. findChild() gives null for a missing item, so
    // the item is read back before the fixture counts as ready.
    m_ready = mainItem() != nullptr;
}

GuiManagerFixture::~GuiManagerFixture()
{
    // The collector goes first, so messages from taking down the environment are not collected.
    m_warnings.reset();
    m_environment.reset();
    // As the program's platform environment does: the bus goes with the environment, its channels with it.
    CanBus::deleteInstance();
    m_system.reset();
    // Comes last, so the handler found at construction is in force again whatever the parts above
    // installed meanwhile.
    qInstallMessageHandler(m_previousHandler);
}

GuiManager *GuiManagerFixture::manager() const { return m_environment->guiManager(); }

Machine *GuiManagerFixture::machine() const { return m_environment->machine(); }

ConfigurationManager *GuiManagerFixture::configurationManager() const { return m_environment->configurationManager(); }

Configuration *GuiManagerFixture::configuration() const { return m_environment->configuration(); }

QQuickItem *GuiManagerFixture::mainItem() const { return m_environment->mainItem(); }

QObject *GuiManagerFixture::qmlObject(QString const &name) const
{
    // Searches the window's descendants at any depth, but not the window itself; null while no
    // window was loaded or when no name matches.
    return m_window ? m_window->findChild<QObject *>(name) : nullptr;
}

// The numbers are QLocale::Language values cast without a check. Languages and both defaults are
// set before the one announcement, so its listeners see the three together.
void GuiManagerFixture::setLanguages(QList<int> const &selected, int userDefault, int technicianDefault)
{
    GeneralSettings *general = configuration()->generalSettings();
    QList<QLocale::Language> languages;
    for (int id : selected)
        languages.append(static_cast<QLocale::Language>(id));
    general->setLanguages(languages);
    general->setDefaultLanguage(static_cast<QLocale::Language>(userDefault));
    general->setDefaultTechnicianLanguage(static_cast<QLocale::Language>(technicianDefault));
    announceConfiguration();
}

// Emits the manager's own signal with the configuration already in memory; nothing is read from
// the file again.
void GuiManagerFixture::announceConfiguration() { emit configurationManager()->configurationChanged(configuration()); }

bool GuiManagerFixture::enterState(int state, std::function<void()> const &atEntry)
{
    CpuStateMachine *cpu = machine()->cpuStateMachine();
    // A transition under way refuses a new state.
    if (!waitForSteadyState())
        return false;
    // Collects the states in the order they are reported, because the machine may pass through
    // several before the wait below ends.
    QList<int> entered;
    QMetaObject::Connection const connection = QObject::connect(machine(), &Machine::stateChanged, [&] {
        entered.append(machine()->state());
        // Only the first report calls the function, even if later states follow while events are
        // processed.
        if (entered.size() == 1 && atEntry)
            atEntry();
    });
    bool const set = cpu->setState(state, true);
    // The report may come during setState() or later from the event loop; the wait covers both and
    // gives up after Qt's default timeout.
    bool const reached = set && QTest::qWaitFor([&entered] { return !entered.isEmpty(); });
    // The handler refers to local variables, so it must be disconnected before they go out of
    // scope.
    QObject::disconnect(connection);
    // Only the first state counts: if the machine reports 5 and then 7, a request for 5 returns
    // true and one for 7 returns false.
    return reached && entered.first() == state;
}

bool GuiManagerFixture::waitForSteadyState()
{
    CpuStateMachine *cpu = machine()->cpuStateMachine();
    // Lets queued events start their transitions first; otherwise the state could look steady just
    // before it changes.
    QCoreApplication::processEvents();
    // A negative state is taken as a transition under way.
    return QTest::qWaitFor([cpu] { return cpu->state() >= 0; });
}

bool GuiManagerFixture::setErogationState(int state)
{
    ErogationManager *erogation = machine()->erogationManager();
    // Configuration events still queued would restart the start-up afterwards.
    QCoreApplication::processEvents();
    if (!QTest::qWaitFor([erogation] { return erogation->state() >= 0; }))
        return false;
    erogation->setState(state, true);
    // Forcing a state may itself pass through a transition, so the wait for a non-negative state
    // is repeated.
    if (!QTest::qWaitFor([erogation] { return erogation->state() >= 0; }))
        return false;
    // One more round of events gives the manager the chance to move on, so the comparison below
    // fails for a state that was held only briefly.
    QCoreApplication::processEvents();
    return erogation->state() == state;
}

QStringList GuiManagerFixture::qmlWarnings() const
{
    QStringList warnings;
    for (QString const &warning : m_warnings->warnings()) {
        // The log's own lines pass through the message handler too.
        if (warning.startsWith(QLatin1String("LogNode"))
            || warning == QLatin1String("Floating point comparison needs context sanity check"))
            continue;
        warnings.append(warning);
    }
    return warnings;
}
