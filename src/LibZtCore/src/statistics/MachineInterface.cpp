#include "statistics/MachineInterface.h"

#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "evadts/EvadtsBlock.h"
#include "machine/Machine.h"
#include "statistics/Evadts.h"
#include "statistics/Statistics.h"
#include "system/DateTimeManager.h"

#include <QDateTime>
#include <QThread>

namespace {

Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

} // namespace

MachineInterface::~MachineInterface()
{
    for (QPointer<AbstractEvadts> const &evadts : qAsConst(m_created)) {
        if (!evadts)
            continue;
        // A thread that has stopped no longer deletes anything.
        QThread *thread = evadts->thread();
        if (!thread || thread == QThread::currentThread() || !thread->isRunning())
            delete evadts.data();
        else
            evadts->deleteLater();
    }
}

QString MachineInterface::machineSerialNumber()
{
    Machine *machine = currentMachine();
    return machine ? machine->machineSerialNumber() : QString();
}

bool MachineInterface::isPlatformBoard()
{
    return gCoreEnv && gCoreEnv->platform() == HardwareEnvironment::PlatformBoard;
}

bool MachineInterface::setDateTime(int year, int month, int day, int hour, int minute, int second)
{
    QDateTime const dateTime(QDate(year, month, day), QTime(hour, minute, second));
    if (!dateTime.isValid()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Invalid date and time" << year << month << day << hour << minute << second;
        return false;
    }
    // The clock of a desktop is the host's: only the board sets its own.
    if (isPlatformBoard())
        zttools::system::DateTimeManager::setSystemClock(dateTime);
    return true;
}

bool MachineInterface::hasStatistics() const { return currentMachine() != nullptr; }

AbstractEvadts *MachineInterface::createEvadts()
{
    Machine *machine = currentMachine();
    if (!machine)
        return nullptr;
    Statistics *hub = machine->statistics();
    auto *evadts = new Evadts(hub);
    evadts->moveToThread(hub->evadtsThread());
    m_created.append(evadts);
    return evadts;
}

QVector<EvadtsBlock *> MachineInterface::blocksFromEvent(QMap<QString, QVariant> const &event)
{
    auto text = [&event](char const *key) { return event.value(QLatin1String(key)).toString(); };
    auto *ea1 = new EvadtsBlock("EA", 1);
    ea1->setDataElement(1, text("Name"));
    ea1->setDataElement(2, text("Date"));
    ea1->setDataElement(3, text("Time"));
    ea1->setDataElement(4, text("DurationMins"));
    ea1->setDataElement(5, text("DurationMs"));
    ea1->setDataElement(6, text("UserDefined1"));
    auto *ea2 = new EvadtsBlock("EA", 2);
    ea2->setDataElement(1, text("Name"));
    ea2->setDataElement(2, text("CountLastReset"));
    ea2->setDataElement(3, text("CountSinceInit"));
    ea2->setDataElement(4, text("UserDefined2"));
    ea2->setDataElement(5, text("Activity"));
    ea2->setDataElement(6, text("TotalDurationMins"));
    return { ea1, ea2 };
}
