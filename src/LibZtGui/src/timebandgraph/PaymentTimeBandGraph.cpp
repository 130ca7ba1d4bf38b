/*
 * Connects the general schedule graph to the payment settings of the current configuration, with
 * one header box per price band. The base class calls the overrides here to read entries, to write
 * the merged schedule and to put the old one back. Without a configuration the reads give empty
 * results and the writes do nothing.
 */
#include "timebandgraph/PaymentTimeBandGraph.h"

#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/TimeBandDataSettings.h"
#include "timebandgraph/PaymentTimeBandState.h"

PaymentTimeBandGraph::PaymentTimeBandGraph(QQuickPaintedItem *parent)
    : AbstractTimeBandGraph(parent)
{
    using Clicked = void (PaymentTimeBandGraph::*)();
    // The loop uses the band's value as index, so this order must match the enum from
    // TIME_BAND_STANDARD to TIME_BAND3.
    Clicked const forwarded[]
        = { &PaymentTimeBandGraph::headerModeStdClicked, &PaymentTimeBandGraph::headerModeTimeBand1Clicked,
              &PaymentTimeBandGraph::headerModeTimeBand2Clicked, &PaymentTimeBandGraph::headerModeTimeBand3Clicked };
    for (int mode = PaymentSettings::TIME_BAND_STANDARD; mode <= PaymentSettings::TIME_BAND3; ++mode) {
        auto *header = new PaymentTimeBandState(PaymentSettings::TimeBandEnum(mode), this);
        header->setDisplayMode(AbstractTimeBandState::ShowReadableState);
        connect(header, &AbstractTimeBandState::clicked, this, forwarded[mode]);
        addHeaderState(header);
    }
    setStatesHeaderHeight(75);
    // Comes last: loading needs the overrides of this class, which the base constructor could not
    // reach.
    reloadSettings();
}

PaymentSettings *PaymentTimeBandGraph::settings()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration ? configuration->paymentSettings() : nullptr;
}

AbstractTimeBandState *PaymentTimeBandGraph::createState(int mode, QTime time, QQuickPaintedItem *parent)
{
    return new PaymentTimeBandState(PaymentSettings::TimeBandEnum(mode), time, parent);
}

void PaymentTimeBandGraph::clearStates()
{
    if (PaymentSettings *payment = settings())
        payment->clearStates();
}

void PaymentTimeBandGraph::saveState(QTime time, Qt::DayOfWeek day, int mode)
{
    // The settings are checked first, so no entry is created when there is nowhere to put it.
    if (PaymentSettings *payment = settings())
        payment->addState(new TimeBandDataSettings(time, day, mode, this));
}

// An empty week becomes one standard band from Monday 00:00, which then holds all week because the
// schedule is a ring.
void PaymentTimeBandGraph::addDefaultState()
{
    AbstractTimeBandState *state = createState(PaymentSettings::TIME_BAND_STANDARD, QTime(0, 0), this);
    placeNewState(state, Qt::Monday);
    saveState(QTime(0, 0), Qt::Monday, PaymentSettings::TIME_BAND_STANDARD);
}

// Reports success without writing while the payment module is off.
bool PaymentTimeBandGraph::saveSettings()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    // A false result makes save() put the replaced entries back.
    return configuration && configuration->savePaymentSettings();
}

int PaymentTimeBandGraph::configurationStateCount()
{
    PaymentSettings *payment = settings();
    return payment ? payment->states().size() : 0;
}

QList<TimeBandDataSettings *> PaymentTimeBandGraph::getStates()
{
    PaymentSettings *payment = settings();
    return payment ? payment->states() : QList<TimeBandDataSettings *>();
}

void PaymentTimeBandGraph::restoreStates(QList<TimeBandDataSettings *> const &states)
{
    PaymentSettings *payment = settings();
    if (!payment)
        return;
    // Clearing first removes the rejected entries; otherwise both schedules would be stored
    // together.
    payment->clearStates();
    for (TimeBandDataSettings *state : states)
        payment->addState(state);
}
