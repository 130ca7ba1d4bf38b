/*
 * The constructor assembles the whole bench in a fixed order: fake board, environment, board
 * protocol, loaded group, current configuration, failures, optional database, and last the
 * configured flag on the erogation manager. The accessors then reach everything through the
 * group's environment or its first configuration, so they work only once the group exists. Tests
 * call settle() between steps to start from empty board and cold unit records.
 */
#include "LoadedBoardFixture.h"

#include "TestCoreEnvironment.h"
#include "TestCoreSettings.h"
#include "TestVeltaMiravelProtocol.h"
#include "VeltaMiravelFixture.h"

#include "configuration/Configuration.h"
#include "database/AbstractDatabase.h"
#include "database/MachineDatabase.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "machine/failuremanagerandconverterTamberVelta/FailureManagerAndConverterTamberVelta.h"

#include "canbus/CanBus.h"
#include "canbus/CanZt.h"
#include "envvar/EnvVars.h"

#include <QFileInfo>
#include <QTest>

namespace {

int boardAddress(HardwareEnvironment::MachineModel model)
{
    // NewFenzo has an address function of its own; the other models share one that takes the
    // model.
    return model == HardwareEnvironment::NewFenzo ? CanZt::Address::actuatorBoardNewFenzo(0)
                                                  : CanZt::Address::actuatorBoard(model, 0);
}

} // namespace

LoadedBoardFixture::LoadedBoardFixture(Options const &options)
    : bench(boardAddress(options.model), 300, BoardBench::ProtocolLater)
{
    using F = FailureCommonList;
    LoadedGroupFixture::Options group;
    group.core.coreModules = options.coreModules;
    group.core.model = options.model;
    group.core.platform = options.platform;
    // The protocol takes the CPU board's address from the hardware environment: after it, before its modules.
    group.core.create = [this](HardwareEnvironment::MachineModel model, TestCoreSettings *settings) {
        // This can run before this->group is assigned, so it uses bench and not the accessors. The
        // bench member is declared ahead of group, hence already built here and destroyed after
        // it.
        auto environment = std::make_unique<TestCoreEnvironment>(model, settings);
        bench.startProtocol();
        return environment;
    };
    group.prepareSettings = [options](TestCoreSettings &settings) {
        settings.m_hasActuatorBoardVeltaMiravelSirko = true;
        settings.failureConverterFactory = [] { return new FailureManagerAndConverterTamberVelta; };
        settings.erogationProtocolFactory = [] { return new TestVeltaMiravelProtocol; };
        settings.localVirtualDatabaseFactory = options.localVirtualDatabase;
        if (options.boardTable)
            VeltaMiravelFixture::addBoardTable(settings);
        if (options.prepareSettings)
            options.prepareSettings(settings);
    };
    // The local options variable hides the member of the same name, so the member needs "this->"
    // throughout the constructor.
    this->group = std::make_unique<LoadedGroupFixture>(group);
    this->group->makeCurrent(this->group->configuration());
    // The upper bound is excluded, and a failure the machine already has is kept as it is; the
    // added ones are described by number, such as "F12" for id 12.
    for (int id = F::FailureEmptyWater; id < F::FailureMaxUUID; ++id)
        if (!machine()->failure(F::FailureID(id)))
            machine()->addFailure(F::FailureID(id), QStringLiteral("F%1").arg(id));
    if (options.machineDatabase) {
        zttools::envvar::EnvVars::EncryptedMachine.set(false);
        opened = machine()->machineDatabase()->open(
            QFileInfo(this->group->filePath()).absolutePath() + QStringLiteral("/machine"),
            AbstractDatabase::CreateIfMissing);
        databaseFile = machine()->machineDatabase()->fileInfoConst().absoluteFilePath();
    }
    if (options.prepareMachine)
        options.prepareMachine(*this);
    manager()->setActuatorBoardConfigured(true);
    // The wait runs the event loop, so that traffic caused by the configured flag arrives before
    // the board's record is cleared.
    QTest::qWait(50);
    bench.board().clear();
}

ErogationManager *LoadedBoardFixture::manager() const { return machine()->erogationManager(); }

AbstractErogationProtocol *LoadedBoardFixture::protocol() const { return manager()->erogationProtocol(); }

PhysicalMachine *LoadedBoardFixture::physical() const { return group->configuration()->physicalMachine(); }

MachineSettings *LoadedBoardFixture::settings() const { return group->configuration()->machineSettings(); }

void LoadedBoardFixture::settle()
{
    QTest::qWait(20);
    // On a timeout this returns from settle(), and neither record is cleared.
    QTRY_VERIFY(!CanBus::instance()->isInterfaceBusy());
    bench.board().clear();
    bench.coldUnit().clear();
}
