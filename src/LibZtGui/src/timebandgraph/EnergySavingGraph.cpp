/*
 * Connects the general schedule graph to the energy-saving settings of the current configuration.
 * The constructor builds the header boxes and loads the schedule; after that the base class drives
 * the overrides here when it loads, compares or saves. The settings are looked up anew on each
 * call, so a replaced configuration is picked up and a lacking one yields empty results.
 */
#include "timebandgraph/EnergySavingGraph.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/TimeBandDataSettings.h"
#include "timebandgraph/EnergySavingState.h"

EnergySavingGraph::EnergySavingGraph(QQuickPaintedItem *parent)
    : AbstractTimeBandGraph(parent)
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << "EnergySavingGraph::EnergySavingGraph(QQuickPaintedItem*)";
    using Clicked = void (EnergySavingGraph::*)();
    // Indexed by the mode's value below, so the order must follow the enum from OnMode to
    // SelfMode. A new mode in that range needs its own signal here.
    Clicked const forwarded[] = { &EnergySavingGraph::headerModeOnClicked, &EnergySavingGraph::headerModeSoftClicked,
        &EnergySavingGraph::headerModeDeepClicked, &EnergySavingGraph::headerModeSelfLearningClicked };
    for (int mode = EnergySavingSettings::OnMode; mode <= EnergySavingSettings::SelfMode; ++mode) {
        auto *header = new EnergySavingState(EnergySavingSettings::EnergyMode(mode), this);
        header->setDisplayMode(AbstractTimeBandState::ShowReadableState);
        // Signal to signal: the mouse event argument is dropped on the way.
        connect(header, &AbstractTimeBandState::clicked, this, forwarded[mode]);
        addHeaderState(header);
    }
    // Has to run in this constructor, not the base one, because loading calls overrides of this
    // class.
    reloadSettings();
}

EnergySavingSettings *EnergySavingGraph::settings()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration ? configuration->machineSettings()->energySavingSettings() : nullptr;
}

AbstractTimeBandState *EnergySavingGraph::createState(int mode, QTime time, QQuickPaintedItem *parent)
{
    return new EnergySavingState(EnergySavingSettings::EnergyMode(mode), time, parent);
}

void EnergySavingGraph::clearStates()
{
    if (EnergySavingSettings *energy = settings())
        energy->clearStates();
}

void EnergySavingGraph::saveState(QTime time, Qt::DayOfWeek day, int mode)
{
    EnergySavingSettings *energy = settings();
    if (!energy) {
        LogFormatter(LogLevel::Error).log(Log::EnergySaving)
            << "virtual void EnergySavingGraph::saveState(QTime, Qt::DayOfWeek, int)"
            << ": Save failed, no configuration loaded";
        return;
    }
    // The graph is the entry's QObject parent; save() deletes entries earlier once they are
    // replaced or rejected.
    energy->addState(new TimeBandDataSettings(time, day, mode, this));
}

// Adds both the box and its entry, so graph and settings agree. save() calls this when the week is
// empty, after clearing the settings.
void EnergySavingGraph::addDefaultState()
{
    AbstractTimeBandState *state = createState(EnergySavingSettings::OnMode, QTime(0, 0), this);
    placeNewState(state, Qt::Monday);
    saveState(QTime(0, 0), Qt::Monday, EnergySavingSettings::OnMode);
}

bool EnergySavingGraph::saveSettings()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration && configuration->saveEnergySavingSettings();
}

int EnergySavingGraph::configurationStateCount()
{
    EnergySavingSettings *energy = settings();
    return energy ? energy->states().size() : 0;
}

QList<TimeBandDataSettings *> EnergySavingGraph::getStates()
{
    EnergySavingSettings *energy = settings();
    return energy ? energy->states() : QList<TimeBandDataSettings *>();
}

// The list must not be the settings' own, which is emptied first; save() passes a copy it took
// before clearing.
void EnergySavingGraph::restoreStates(QList<TimeBandDataSettings *> const &states)
{
    EnergySavingSettings *energy = settings();
    if (!energy)
        return;
    energy->clearStates();
    for (TimeBandDataSettings *state : states)
        energy->addState(state);
}
