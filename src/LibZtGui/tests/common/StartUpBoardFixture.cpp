/*
 * Drives the board start-up of a real dispensing manager against a fake board. The constructor
 * builds the GUI with a test protocol, connects the start-up module, loads the machine and ends in
 * restart(), whose result decides isReady(). A test then alternates answerPowerOn() and
 * waitForState() to walk through the start-up. The accessors go through the GUI fixture without
 * null checks, so isReady() comes first.
 */
#include "StartUpBoardFixture.h"

#include "TestErogationProtocol.h"

#include "Path.h"
#include "TimerScale.h"
#include "canbus/CanZt.h"
#include "configuration/ConfigurationManager.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "machine/Machine.h"

#include <QDir>
#include <QTest>

StartUpBoardFixture::StartUpBoardFixture(bool subtypes)
    : bench(CanZt::Address::actuatorBoardNewFenzo(0))
{
    // The scale is set before the GUI fixture exists, so whatever is built below already runs at
    // it.
    TimerScale::setFactor(Scale);
    m_gui = std::make_unique<GuiManagerFixture>([subtypes](TestGuiSettings &settings) {
        settings.erogationProtocolFactory = [] {
            auto *protocol = new TestErogationProtocol;
            // Gives three commands with the values 100 and 0, 101 and 1, 102 and 2, so each can be
            // told from the others.
            for (int i = 0; i < 3; ++i)
                protocol->initParameters.append({ SetParameterCommand, { 100 + i, i } });
            protocol->powerOn = { PowerOnCommand, { 1 } };
            return protocol;
        };
        if (subtypes)
            settings.subtypeOfCircuit = [](int circuit) {
                return circuit == Machine::VeltaMiravelPlus   ? int(HardwareSettings::SubtypeVeltaMiravelPlus)
                    : circuit == Machine::VeltaMiravelPlus500 ? int(HardwareSettings::SubtypeVeltaMiravelPlus500)
                                                              : -1;
            };
    });
    // Returning here or below leaves m_ready false; protocol() is null when the manager's protocol
    // is not the test one.
    if (!m_gui->isReady() || !protocol())
        return;

    InitLoadingModule *screen = module();
    ConfigurationManager *configurations = m_gui->configurationManager();
    // A unique connection is refused when the same pair is already connected, so a slot never runs
    // twice for one signal.
    QObject::connect(configurations, &ConfigurationManager::configurationChanged, screen,
        &InitLoadingModule::onConfigurationChanged, Qt::UniqueConnection);
    QObject::connect(machine(), &Machine::machineDbLoadedChanged, screen, &InitLoadingModule::onMachineDbLoadedChanged,
        Qt::UniqueConnection);
    QObject::connect(manager(), &ErogationManager::stateEnter, screen, &InitLoadingModule::onErogationStateChanged,
        Qt::UniqueConnection);
    QObject::connect(
        machine(), &Machine::stateChanged, screen, &InitLoadingModule::onMachineStateChanged, Qt::UniqueConnection);
    // The GUI manager fixture loaded its configuration before the module was connected.
    screen->onConfigurationChanged();

    zttools::envvar::EnvVars::EncryptedMachine.set(false);
    QDir().mkpath(Path::instance()->machineDatabasePath());
    if (!machine()->load())
        return;
    machine()->setIsFieldFirstStart(false);
    machine()->setIsFactoryFirstStart(false);
    machine()->setHydraulicCircuit(0);
    machine()->setSupplyVoltage(230);
    m_ready = restart();
}

StartUpBoardFixture::~StartUpBoardFixture()
{
    // Left to the member destructors, the GUI would go after the factor is back at 1; here it ends
    // at the scale it ran with.
    m_gui.reset();
    TimerScale::setFactor(1);
}

Machine *StartUpBoardFixture::machine() const { return m_gui->machine(); }

ErogationManager *StartUpBoardFixture::manager() const { return machine()->erogationManager(); }

TestErogationProtocol *StartUpBoardFixture::protocol() const
{
    return qobject_cast<TestErogationProtocol *>(manager()->erogationProtocol());
}

InitLoadingModule *StartUpBoardFixture::module() const { return m_gui->manager()->initLoadingModule(); }

InitModule *StartUpBoardFixture::wizard() const { return module()->initModule(); }

QString StartUpBoardFixture::machineDatabaseFile() const
{
    return machine()->machineDatabase()->fileInfoConst().absoluteFilePath();
}

int StartUpBoardFixture::acceptedVersion() { return CanZt::ABAcceptedVersion::actuatorBoardAcceptedVersion(); }

bool StartUpBoardFixture::restart()
{
    ErogationManager *erogation = manager();
    // A negative state is no settled one, so it is waited out before the configuration event is
    // sent.
    if (!QTest::qWaitFor([erogation] { return erogation->state() >= 0; }))
        return false;
    // A power-on the state just entered still sends would be taken for the next one.
    QTest::qWait(50);
    // The board's record and the count of answers start again together, because answerPowerOn()
    // compares one with the other.
    bench.board().clear();
    m_powerOnsAnswered = 0;
    erogation->onConfigurationChanged();
    return waitForState(ErogationManager::StateWaiting1stPowerOnMsg);
}

bool StartUpBoardFixture::answerPowerOn(int version)
{
    // After a restart the first call waits for one power-on in the board's record, the second for
    // two. A power-on sent before the call is found at once.
    ++m_powerOnsAnswered;
    if (!QTest::qWaitFor([this] { return bench.board().writesOf(PowerOnCommand) >= m_powerOnsAnswered; }, 10000))
        return false;
    bench.sendFromBoard(PowerOnCommand, { version, 0x1A2B });
    return true;
}

bool StartUpBoardFixture::waitForState(int state, int timeout)
{
    ErogationManager *erogation = manager();
    // The wait polls while events are processed, so a state entered and left between two polls can
    // be missed.
    return QTest::qWaitFor([erogation, state] { return erogation->state() == state; }, timeout);
}
