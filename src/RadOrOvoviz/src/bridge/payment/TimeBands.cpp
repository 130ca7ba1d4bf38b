#include "bridge/payment/TimeBands.h"

#include "LogFormatter.h"
#include "bridge/payment/TimeBandsConverter.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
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
    Configuration *const configuration
        = utils::loadedConfiguration("virtual void bridge::payment::TimeBands::setTimeBandSwitch(const "
                                     "std::vector<kio::payment::TimeBands::TimeBandSwitch>&)");
    if (!configuration)
        return;
    std::vector<std::unique_ptr<TimeBandDataSettings>> states = convertAll(switches);
    PaymentSettings *const payment = configuration->paymentSettings();
    payment->clearStates();
    for (std::unique_ptr<TimeBandDataSettings> &state : states)
        payment->addState(state.release());
    configuration->savePaymentSettings();
    QStringList texts;
    for (TimeBandSwitch const &bandSwitch : switches)
        texts.append(switchText(bandSwitch));
    logChange("replaced", texts);
}

void TimeBands::addTimeBandSwitch(TimeBandSwitch const &bandSwitch)
{
    Configuration *const configuration = utils::loadedConfiguration(
        "virtual void bridge::payment::TimeBands::addTimeBandSwitch(const kio::payment::TimeBands::TimeBandSwitch&)");
    if (!configuration)
        return;
    std::unique_ptr<TimeBandDataSettings> state = newCoreTimeBandFromKioTimeBand(bandSwitch);
    configuration->paymentSettings()->addState(state.release());
    configuration->savePaymentSettings();
    logChange("added", { switchText(bandSwitch) });
}

void TimeBands::deleteAllSwitch()
{
    Configuration *const configuration
        = utils::loadedConfiguration("virtual void bridge::payment::TimeBands::deleteAllSwitch()");
    if (!configuration)
        return;
    configuration->paymentSettings()->clearStates();
    configuration->savePaymentSettings();
    logChange("deleted", { QStringLiteral("all") });
}

void TimeBands::deleteTimeBandSwitch(TimeBandSwitch const &bandSwitch)
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return;
    PaymentSettings *const payment = configuration->paymentSettings();
    bool removed = false;
    while (TimeBandDataSettings *const state = findCoreTimeBandSwitchForKioTimeBandSwitch(bandSwitch)) {
        payment->removeState(state);
        removed = true;
    }
    if (!removed)
        return;
    configuration->savePaymentSettings();
    logChange("deleted", { switchText(bandSwitch) });
}

TimeBands::TimeBand TimeBands::currentTimeBand() const
{
    utils::abortNotProvided(
        "virtual kio::payment::TimeBands::TimeBand bridge::payment::TimeBands::currentTimeBand() const",
        "../../../src/RadOrOvoviz/src/bridge/payment/timebands", 24);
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
