#include "bridge/payment/TimeBands.h"

#include "LogFormatter.h"
#include "bridge/payment/TimeBandsConverter.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/PaymentTimeBandTimer.h"
#include "machine/TimeBandDataSettings.h"

#include <QStringList>

#include <memory>

namespace bridge {
namespace payment {

namespace {

QString switchText(kio::payment::TimeBands::TimeBandSwitch const &bandSwitch)
{
    return QStringLiteral("day %1 %2 band %3")
        .arg(int(bandSwitch.day))
        .arg(bandSwitch.time.toString(QStringLiteral("hh:mm:ss")))
        .arg(int(bandSwitch.band));
}

// Every switch converted before the list is touched, so a bad band changes nothing.
std::vector<std::unique_ptr<TimeBandDataSettings>> convertAll(
    std::vector<kio::payment::TimeBands::TimeBandSwitch> const &switches)
{
    std::vector<std::unique_ptr<TimeBandDataSettings>> states;
    states.reserve(switches.size());
    for (kio::payment::TimeBands::TimeBandSwitch const &bandSwitch : switches)
        states.push_back(newCoreTimeBandFromKioTimeBand(bandSwitch));
    return states;
}

void logChange(char const *what, QStringList const &switches)
{
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent).noquote()
        << QStringLiteral("Remote price time bands %1: %2")
               .arg(QLatin1String(what),
                   switches.isEmpty() ? QStringLiteral("none") : switches.join(QStringLiteral(", ")));
}

// Stores the switches. A refused store puts the list back as it was before the call (the records the call made
// are deleted) and writes the Error line; a stored one re-arms the price timer the machine runs and releases the
// records the list no longer holds.
[[nodiscard]] bool store(Configuration *configuration, QList<TimeBandDataSettings *> const &before, char const *signature)
{
    PaymentSettings *const payment = configuration->paymentSettings();
    QList<TimeBandDataSettings *> const after = payment->states();
    if (!configuration->savePaymentSettings()) {
        payment->clearStates();
        for (TimeBandDataSettings *const state : before)
            payment->addState(state);
        for (TimeBandDataSettings *const state : after) {
            if (!before.contains(state))
                delete state;
        }
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << signature << "Failed to store the price time bands; nothing changed";
        return false;
    }
    Machine *const hub = utils::currentMachine();
    PaymentTimeBandTimer *const timer = hub ? hub->paymentTimeBandTimer() : nullptr;
    // A timer the machine armed points at a band or waits for one; one never armed stays for the machine.
    if (timer && (timer->isTimerActive() || timer->actualState() || timer->nextState()))
        timer->init();
    // A record the timer still points at (not re-armed, its board not ready) stays a child of the settings.
    for (TimeBandDataSettings *const state : before) {
        if (!after.contains(state) && state->parent() == payment
            && (!timer || (state != timer->actualState() && state != timer->nextState())))
            state->deleteLater();
    }
    return true;
}

char const SetTimeBandSwitchSignature[] = "virtual void bridge::payment::TimeBands::setTimeBandSwitch(const "
                                          "std::vector<kio::payment::TimeBands::TimeBandSwitch>&)";
char const AddTimeBandSwitchSignature[]
    = "virtual void bridge::payment::TimeBands::addTimeBandSwitch(const kio::payment::TimeBands::TimeBandSwitch&)";
char const DeleteAllSwitchSignature[] = "virtual void bridge::payment::TimeBands::deleteAllSwitch()";
char const DeleteTimeBandSwitchSignature[]
    = "virtual void bridge::payment::TimeBands::deleteTimeBandSwitch(const kio::payment::TimeBands::TimeBandSwitch&)";

} // namespace

TimeBands::TimeBands(QObject *parent)
    : kio::payment::TimeBands(parent)
{
}

std::vector<TimeBands::TimeBandSwitch> TimeBands::priceTimeBandSwitch() const
{
    std::vector<TimeBandSwitch> result;
    Configuration *const configuration
        = utils::loadedConfiguration("virtual std::vector<kio::payment::TimeBands::TimeBandSwitch> "
                                     "bridge::payment::TimeBands::priceTimeBandSwitch() const");
    if (!configuration)
        return result;
    for (TimeBandDataSettings const *state : configuration->paymentSettings()->states())
        result.push_back(coreTimeBandToKioTimeBand(*state));
    return result;
}

void TimeBands::setTimeBandSwitch(std::vector<TimeBandSwitch> const &switches)
{
    Configuration *const configuration = utils::loadedConfiguration(SetTimeBandSwitchSignature);
    if (!configuration)
        return;
    std::vector<std::unique_ptr<TimeBandDataSettings>> states = convertAll(switches);
    PaymentSettings *const payment = configuration->paymentSettings();
    QList<TimeBandDataSettings *> const before = payment->states();
    payment->clearStates();
    for (std::unique_ptr<TimeBandDataSettings> &state : states)
        payment->addState(state.release());
    if (!store(configuration, before, SetTimeBandSwitchSignature))
        return;
    QStringList texts;
    for (TimeBandSwitch const &bandSwitch : switches)
        texts.append(switchText(bandSwitch));
    logChange("replaced", texts);
}

void TimeBands::addTimeBandSwitch(TimeBandSwitch const &bandSwitch)
{
    Configuration *const configuration = utils::loadedConfiguration(AddTimeBandSwitchSignature);
    if (!configuration)
        return;
    std::unique_ptr<TimeBandDataSettings> state = newCoreTimeBandFromKioTimeBand(bandSwitch);
    QList<TimeBandDataSettings *> const before = configuration->paymentSettings()->states();
    configuration->paymentSettings()->addState(state.release());
    if (!store(configuration, before, AddTimeBandSwitchSignature))
        return;
    logChange("added", { switchText(bandSwitch) });
}

void TimeBands::deleteAllSwitch()
{
    Configuration *const configuration = utils::loadedConfiguration(DeleteAllSwitchSignature);
    if (!configuration)
        return;
    QList<TimeBandDataSettings *> const before = configuration->paymentSettings()->states();
    configuration->paymentSettings()->clearStates();
    if (!store(configuration, before, DeleteAllSwitchSignature))
        return;
    logChange("deleted", { QStringLiteral("all") });
}

void TimeBands::deleteTimeBandSwitch(TimeBandSwitch const &bandSwitch)
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return;
    PaymentSettings *const payment = configuration->paymentSettings();
    QList<TimeBandDataSettings *> const before = payment->states();
    bool removed = false;
    while (TimeBandDataSettings *const state = findCoreTimeBandSwitchForKioTimeBandSwitch(bandSwitch)) {
        payment->removeState(state);
        removed = true;
    }
    if (!removed || !store(configuration, before, DeleteTimeBandSwitchSignature))
        return;
    logChange("deleted", { switchText(bandSwitch) });
}

TimeBands::TimeBand TimeBands::currentTimeBand() const
{
    utils::warnNotProvided(
        "virtual kio::payment::TimeBands::TimeBand bridge::payment::TimeBands::currentTimeBand() const",
        "../../../src/RadOrOvoviz/src/bridge/payment/timebands", 24);
    return TimeBand::Standard;
}

TimeBandDataSettings *TimeBands::findCoreTimeBandSwitchForKioTimeBandSwitch(TimeBandSwitch const &bandSwitch) const
{
    Configuration *const configuration
        = utils::loadedConfiguration("TimeBandDataSettings* "
                                     "bridge::payment::TimeBands::findCoreTimeBandSwitchForKioTimeBandSwitch(const "
                                     "kio::payment::TimeBands::TimeBandSwitch&) const");
    if (!configuration)
        return nullptr;
    QList<TimeBandDataSettings *> const states = configuration->paymentSettings()->states();
    for (TimeBandDataSettings *const state : states) {
        if (state->begin() == bandSwitch.time && state->dayOfWeek() == bandSwitch.day
            && state->value() == int(TimeBandConverter::toInternalOrThrow(bandSwitch.band)))
            return state;
    }
    return nullptr;
}

} // namespace payment
} // namespace bridge
