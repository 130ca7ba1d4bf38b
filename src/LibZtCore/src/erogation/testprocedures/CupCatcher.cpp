/*
 * Runs an endurance test that drives the gripper to a column and then waits, both taken from a
 * fixed table of 110 rows. The base class's count of completed attempts is the only position kept:
 * it gives the row, and the column, pause and info text follow from that. One execution makes one
 * move and tells the base class whether to go on, reboot or stop. Apart from that, a module error
 * reported by the machine ends the test through a signal, once the setup has connected it.
 */
#include "erogation/testprocedures/CupCatcher.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include "RandomGenerator.h"

#include <QVector>

namespace core {
namespace test {
namespace procedures {

namespace {

// One attempt: the gripper column to move to and the wait that follows it.
struct ScheduleRow
{
    int column;
    int pauseSeconds;
};

// Row i serves the attempts whose daily number is i + 1. Built on first use, shared by every instance.
QVector<ScheduleRow> const &schedule()
{
    static QVector<ScheduleRow> const rows {
        { 1, 90 }, { 1, 300 }, { 1, 120 }, { 1, 240 }, { 1, 120 }, { 2, 60 }, { 2, 840 }, { 1, 60 }, { 1, 60 },
        { 1, 60 }, // 1 to 10
        { 1, 60 }, { 2, 300 }, { 1, 240 }, { 1, 120 }, { 1, 900 }, { 1, 60 }, { 1, 420 }, { 1, 840 }, { 1, 60 },
        { 1, 60 }, // 11 to 20
        { 1, 120 }, { 1, 60 }, { 1, 120 }, { 2, 60 }, { 1, 60 }, { 1, 60 }, { 1, 60 }, { 2, 60 }, { 1, 60 },
        { 1, 60 }, // 21 to 30
        { 2, 60 }, { 2, 300 }, { 1, 3600 }, { 1, 120 }, { 2, 1200 }, { 2, 120 }, { 1, 420 }, { 2, 900 }, { 1, 60 },
        { 1, 120 }, // 31 to 40
        { 1, 60 }, { 1, 240 }, { 2, 60 }, { 1, 180 }, { 1, 120 }, { 1, 60 }, { 1, 60 }, { 1, 60 }, { 1, 60 },
        { 1, 60 }, // 41 to 50
        { 2, 60 }, { 1, 180 }, { 1, 300 }, { 1, 60 }, { 1, 60 }, { 1, 60 }, { 1, 60 }, { 1, 1500 }, { 1, 60 },
        { 2, 600 }, // 51 to 60
        { 1, 150 }, { 1, 60 }, { 1, 60 }, { 2, 1800 }, { 2, 600 }, { 1, 60 }, { 2, 50400 }, { 1, 600 }, { 2, 60 },
        { 1, 120 }, // 61 to 70
        { 1, 600 }, { 1, 120 }, { 1, 120 }, { 1, 60 }, { 1, 60 }, { 1, 60 }, { 1, 60 }, { 1, 60 }, { 2, 60 },
        { 1, 60 }, // 71 to 80
        { 2, 60 }, { 2, 60 }, { 2, 120 }, { 1, 600 }, { 2, 240 }, { 1, 300 }, { 2, 180 }, { 1, 500 }, { 1, 60 },
        { 1, 60 }, // 81 to 90
        { 1, 60 }, { 2, 60 }, { 1, 120 }, { 1, 60 }, { 1, 60 }, { 1, 60 }, { 2, 120 }, { 2, 60 }, { 1, 60 },
        { 1, 120 }, // 91 to 100
        { 2, 60 }, { 1, 120 }, { 1, 120 }, { 1, 240 }, { 1, 180 }, { 1, 60 }, { 2, 60 }, { 1, 300 }, { 2, 60 },
        { 2, 900 }, // 101 to 110
    };
    return rows;
}

ScheduleRow const *scheduleRow(int dailyAttempt)
{
    QVector<ScheduleRow> const &rows = schedule();
    // Attempts count from 1 and rows from 0: attempt 1 reads row 0 and attempt 110 reads row 109.
    // Outside that range the result is null and the callers use their fallback.
    int const index = dailyAttempt - 1;
    return index >= 0 && index < rows.size() ? &rows.at(index) : nullptr;
}

} // namespace

CupCatcher::CupCatcher(QObject *parent)
    : TestProcedure(parent)
{
}

TestProcedure::Config CupCatcher::config() const
{
    return { QStringLiteral("Cup catcher"), 9999, QStringLiteral("cupcatcher.dat") };
}

void CupCatcher::setup()
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    // The unique connection keeps a second setup() from emitting failure() twice for one change.
    if (machine)
        connect(
            machine, &Machine::activeFailuresChanged, this, &CupCatcher::onActiveFailuresChanged, Qt::UniqueConnection);
}

void CupCatcher::onActiveFailuresChanged(QList<FailureCommonList::FailureID> const &ids)
{
    if (ids.contains(FailureCommonList::FailureMCDModuleError))
        emit failure();
}

int CupCatcher::execute()
{
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine || machine->activeFailures().contains(FailureCommonList::FailureMCDModuleError))
        return OutcomeStop;
    int const column = currentColumn();
    machine->testGripperPositionWithCol(machine->getGripperPosition(column), column);
    // The check uses the attempt just made: with 109 completed, 110 % 110 is 0 and a reboot is
    // asked for. The base class first lets the pause of that row pass.
    return static_cast<quint16>(attemptsCompleted() + 1) % DailyAttempts == 0 ? OutcomeReboot : OutcomeContinue;
}

// Goes from 1 to 110 and starts over: 109 completed gives 110, and 110 completed gives 1 again.
int CupCatcher::dailyAttempt() const { return attemptsCompleted() % DailyAttempts + 1; }

int CupCatcher::currentColumn() const
{
    ScheduleRow const *row = scheduleRow(dailyAttempt());
    return row ? row->column : utils::randomTypeDistributed<int, 1, 2>();
}

std::chrono::seconds CupCatcher::pauseAfter() const
{
    ScheduleRow const *row = scheduleRow(dailyAttempt());
    return std::chrono::seconds(row ? row->pauseSeconds : 0);
}

QString CupCatcher::attemptInfo() const
{
    return TestProcedure::tr("Running test %1 of %2").arg(dailyAttempt()).arg(DailyAttempts);
}

} // namespace procedures
} // namespace test
} // namespace core
