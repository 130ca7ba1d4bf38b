/*
 * Answers the audit protocols from the machine that the core environment holds at the moment of
 * the call. Nothing is cached, so a machine that appears later is found by the next call, and the
 * methods that need one check for null first. It also creates report objects for the statistics
 * thread and turns an event's stored values into its EA1 and EA2 blocks.
 */
#include "statistics/MachineInterface.h"

#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "evadts/EvadtsBlock.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"
#include "statistics/Evadts.h"
#include "statistics/Statistics.h"

#include <QDateTime>

#include <memory>

namespace machineinterface {

Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// The stored activity that makes an event count as started.
constexpr int kActivityStarted = 2;

} // namespace machineinterface

MachineInterface::~MachineInterface() = default;

QString MachineInterface::machineSerialNumber()
{
    Machine *machine = machineinterface::currentMachine();
    QString const serial = machine ? machine->machineSerialNumber() : QString();
    // An empty number is none: the audit protocols then send their own placeholder.
    return serial.isEmpty() ? QString() : serial;
}

bool MachineInterface::isPlatformBoard()
{
    return gCoreEnv && gCoreEnv->platform() == HardwareEnvironment::PlatformBoard;
}

bool MachineInterface::setDateTime(int year, int month, int day, int hour, int minute, int second)
{
    QDate const date(year, month, day);
    QTime const time(hour, minute, second);
    // Checked before the machine is looked up, so bad input is refused either way. 2023-02-29
    // fails as a date and 24:00:00 as a time; 1999-12-31 is a valid date but lies before
    // kFirstYear.
    if (!date.isValid() || !time.isValid() || year < kFirstYear || year > kLastYear) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Date and time refused, clock not set:" << year << month << day << hour << minute
            << second;
        return false;
    }
    Machine *machine = machineinterface::currentMachine();
    if (!machine) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "No machine, clock not set";
        return false;
    }
    // Must be read before the clock is set, or the log would show the new time twice.
    QDateTime const before = LocalClock::now();
    machine->setMachineDateTime(year, month, day, hour, minute, second, QString());
    // The second time logged is the requested one, not one read back from the clock.
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote()
        << Q_FUNC_INFO << "Audit terminal set the clock from"
        << QStringLiteral("\"%1\"").arg(before.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))) << "to"
        << QStringLiteral("\"%1\"").arg(QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return true;
}

bool MachineInterface::hasStatistics() const { return machineinterface::currentMachine() != nullptr; }

AbstractEvadts *MachineInterface::createEvadts()
{
    Machine *machine = machineinterface::currentMachine();
    if (!machine)
        return nullptr;
    Statistics *hub = machine->statistics();
    auto *evadts = new Evadts(hub);
    // Made on the calling thread and then handed over: from here on its events and queued slots
    // run on the hub's thread, so the caller should not use it as an object of its own thread.
    evadts->moveToThread(hub->evadtsThread());
    return evadts;
}

QVector<EvadtsBlock *> MachineInterface::blocksFromEvent(QMap<QString, QVariant> const &event)
{
    // A key the event lacks gives an empty text, so its data element is still set.
    auto text = [&event](char const *key) { return event.value(QLatin1String(key)).toString(); };
    // Activity 2 gives "1" in EA2 element 5; any other number, or a missing one, gives "0".
    bool const started = event.value(QStringLiteral("Activity")).toInt() == machineinterface::kActivityStarted;
    auto ea1 = std::make_unique<EvadtsBlock>("EA", 1);
    ea1->setDataElement(1, text("Name"));
    ea1->setDataElement(2, text("Date"));
    ea1->setDataElement(3, text("Time"));
    ea1->setDataElement(4, text("DurationMins"));
    ea1->setDataElement(5, text("DurationMs"));
    ea1->setDataElement(6, text("UserDefined1"));
    auto ea2 = std::make_unique<EvadtsBlock>("EA", 2);
    ea2->setDataElement(1, text("Name"));
    ea2->setDataElement(2, text("CountLastReset"));
    ea2->setDataElement(3, text("CountSinceInit"));
    ea2->setDataElement(4, text("UserDefined2"));
    ea2->setDataElement(5, started ? QStringLiteral("1") : QStringLiteral("0"));
    ea2->setDataElement(6, text("TotalDurationMins"));
    // Until here the smart pointers own the blocks; release() passes both to the caller, who must
    // delete them.
    return { ea1.release(), ea2.release() };
}
