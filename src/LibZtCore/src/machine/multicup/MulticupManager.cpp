/*
 * Keeps the cup types and columns of the multicup module and picks the column that serves next.
 * The wheel position links these choices: useNextColumn moves it and nearestColumn measures from
 * it. Edits go through the configuration, and a new or removed cup type changes the list only once
 * the configuration has accepted it. Timers drive two slower jobs: the claw refresh, which waits
 * for an empty cup sensor and no selected beverage, and the spaced attempts to reset the module
 * failure. makeConnections has to run before device reports and setting changes reach the slots
 * here.
 */
#include "machine/multicup/MulticupManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "cupsensor/AbstractCupSensor.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MultiCupCupClawDevice.h"
#include "machine/multicup/MulticupCup.h"
#include "userselection/UserSelectionManager.h"

#include <QVariantMap>

#include <cstdlib>

namespace multicup {

namespace {

// The 72 degrees in rotation are 360 divided by this count, so the two have to change together.
int const s_columnCount = 5;
// Shared by every reset series of the module failure.
int s_moduleResetRetries = 0;

// Degrees the turret turns from one column to another; the columns stand 72 degrees apart.
int rotation(int from, int to)
{
    // The remainder of a negative number is negative in C++, hence the added count and the second
    // remainder. From 1 to 5 gives 4 steps, more than half of 5, so it becomes -1 and 72 degrees;
    // from 1 to 4 gives 3, then -2 and 144 degrees.
    int const steps = ((to - from) % s_columnCount + s_columnCount) % s_columnCount;
    return std::abs(72 * (steps <= s_columnCount / 2 ? steps : steps - s_columnCount));
}

// Null while there is no core environment; the editing methods then answer false.
Configuration *activeConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// Wraps the pointers for the QVariantList properties. Ownership stays with the manager, so a list
// must not be kept past the next replacement of the items.
template <typename Item> QVariantList variants(QList<Item *> const &items)
{
    QVariantList list;
    for (Item *item : items)
        list.append(QVariant::fromValue(item));
    return list;
}

} // namespace

// Connects nothing; the wiring waits for makeConnections.
MulticupManager::MulticupManager(QObject *parent)
    : QObject(parent)
{
}

MulticupManager::~MulticupManager() = default;

// May run again without doubling a slot call, because each connection made here is unique.
void MulticupManager::makeConnections()
{
    auto *columnDevice = m_device.subDevice<MultiCupCupColumnDevice>(AbstractMultiCupDevice::CupColumn);
    connect(columnDevice, &MultiCupCupColumnDevice::columnsStatusChanged, this, &MulticupManager::onColumnStatusChanged,
        Qt::UniqueConnection);
    connect(
        &m_clawRefreshTimer, &QTimer::timeout, this, &MulticupManager::onCupClawRefreshTimeout, Qt::UniqueConnection);
    // One slot starts the reset series, the other passes the change on to the moduleFailureActive
    // property. Without a machine there is no failure object, and neither is connected.
    if (Failure *failure = moduleFailure()) {
        connect(failure, &Failure::activeChanged, this, &MulticupManager::runModuleFailureReset, Qt::UniqueConnection);
        connect(
            failure, &Failure::activeChanged, this, &MulticupManager::moduleFailureActiveChanged, Qt::UniqueConnection);
    }
    connect(this, &MulticupManager::isCupBlockedInMulticupChanged, this, &MulticupManager::onCupBlockedChanged,
        Qt::UniqueConnection);
    // Applied once by hand, since the signal connected next reports only later changes.
    applyCupCatcherSetting();
    connect(this, &MulticupManager::cupCatcherDisabledChanged, this, &MulticupManager::onCupCatcherDisabledChanged,
        Qt::UniqueConnection);
}

// Acts only when the block is lifted: the claw then handles its status again. Setting the block
// does nothing here.
void MulticupManager::onCupBlockedChanged()
{
    if (!m_cupBlockedInMulticup)
        m_device.subDevice(AbstractMultiCupDevice::CupClaw)->handleStatusChanged();
}

// Disabling also gives the first column's cup to the other columns and stores that, so enabling
// the catcher again does not bring their former cups back.
void MulticupManager::onCupCatcherDisabledChanged()
{
    if (m_cupCatcherDisabled)
        setFirstColumnCupToAll();
    applyCupCatcherSetting();
}

// Can be called repeatedly, as the unique connection keeps a single link to the claw's signal.
void MulticupManager::applyCupCatcherSetting()
{
    AbstractMultiCupDevice *claw = m_device.subDevice(AbstractMultiCupDevice::CupClaw);
    if (m_cupCatcherDisabled) {
        // Disconnecting alone would not be enough: a timer already running would still fire.
        m_clawRefreshTimer.stop();
        disconnect(claw, &AbstractMultiCupDevice::resetInactivityTimer, this, &MulticupManager::startCupClawTimer);
    } else {
        connect(claw, &AbstractMultiCupDevice::resetInactivityTimer, this, &MulticupManager::startCupClawTimer,
            Qt::UniqueConnection);
    }
}

// Columns found in both lists survive; the dropped ones go through deleteLater, so code still
// running on one can finish. The new parent makes the manager delete the columns with itself. The
// signal is sent even when the list is the same.
void MulticupManager::setColumns(QList<Column *> const &columns)
{
    for (Column *column : qAsConst(m_columns)) {
        if (!columns.contains(column))
            column->deleteLater();
    }
    m_columns = columns;
    for (Column *column : qAsConst(m_columns))
        column->setParent(this);
    emit columnsChanged();
}

// Follows the same ownership steps as setColumns: keep what is in both lists, delete the rest
// later, adopt the new ones.
void MulticupManager::setCupTypes(QList<MulticupCup *> const &cups)
{
    for (MulticupCup *cup : qAsConst(m_cups)) {
        if (!cups.contains(cup))
            cup->deleteLater();
    }
    m_cups = cups;
    for (MulticupCup *cup : qAsConst(m_cups))
        cup->setParent(this);
    emit cupTypesChanged();
}

QVariantList MulticupManager::columnsList() const { return variants(m_columns); }

QVariantList MulticupManager::cupTypesList() const { return variants(m_cups); }

MulticupCup *MulticupManager::cupFromId(int id) const
{
    for (MulticupCup *cup : m_cups) {
        if (cup->id() == id)
            return cup;
    }
    return nullptr;
}

void MulticupManager::setUseCupSensor(bool use)
{
    if (m_useCupSensor == use)
        return;
    m_useCupSensor = use;
    emit useCupSensorChanged();
}

void MulticupManager::setTimeAfterRemoveCup(int milliseconds)
{
    if (m_timeAfterRemoveCup == milliseconds)
        return;
    m_timeAfterRemoveCup = milliseconds;
    emit timeAfterRemoveCupChanged();
}

// Only changes the field and signals; onCupCatcherDisabledChanged does the work once
// makeConnections has run. A value set before that is picked up by makeConnections itself, without
// copying cups.
void MulticupManager::setCupCatcherDisabled(bool disabled)
{
    if (m_cupCatcherDisabled == disabled)
        return;
    m_cupCatcherDisabled = disabled;
    emit cupCatcherDisabledChanged();
}

void MulticupManager::setBlockOnMulticupFailure(bool block)
{
    if (m_blockOnMulticupFailure == block)
        return;
    m_blockOnMulticupFailure = block;
    emit blockOnMulticupFailureChanged();
}

void MulticupManager::setCupBlockedInMulticup(bool blocked)
{
    if (m_cupBlockedInMulticup == blocked)
        return;
    m_cupBlockedInMulticup = blocked;
    emit isCupBlockedInMulticupChanged();
}

void MulticupManager::setVersion(int value)
{
    // 0x411E holds 30 in the low byte and 0x41 in the high one, which gives "3A": QString::number
    // writes 3.0 without a decimal.
    QString const text = QString::number((value & 0xFF) / 10.0) + QChar((value >> 8) & 0xFF);
    if (text == m_version)
        return;
    m_version = text;
    emit versionChanged();
}

// The signal carries the value because startCupClawTimer connects it straight to the claw's buzzer
// handler.
void MulticupManager::setWarning(bool warning)
{
    if (m_warning == warning)
        return;
    m_warning = warning;
    emit warningChanged(m_warning);
}

void MulticupManager::setModuleFailureResetRunning(bool running)
{
    if (m_moduleFailureResetRunning == running)
        return;
    m_moduleFailureResetRunning = running;
    emit moduleFailureResetRunningChanged();
}

// Null without a machine, so the result has to be checked before use.
Failure *MulticupManager::moduleFailure() const
{
    Machine *hub = machine();
    return hub ? hub->failure(FailureCommonList::FailureMCDModuleError) : nullptr;
}

bool MulticupManager::moduleFailureActive() const
{
    Failure const *failure = moduleFailure();
    return failure && failure->isActive();
}

int MulticupManager::columnsUsingElectromagnet() const
{
    int mask = 0;
    for (Column const *column : m_columns) {
        // Columns 1 and 3 give 1 + 4 = 5. The range check keeps the shift between 0 and 30, clear
        // of the sign bit of an int.
        if (column->useElectromagnet() && column->number() >= 1 && column->number() <= 31)
            mask |= 1 << (column->number() - 1);
    }
    return mask;
}

// Compares exactly, including letter case, and against the whole list: a type already in it
// matches its own name.
bool MulticupManager::isCupNameDuplicate(QString const &name) const
{
    return std::any_of(m_cups.cbegin(), m_cups.cend(), [&name](MulticupCup const *cup) { return cup->name() == name; });
}

// Compares ids, not pointers; columns without a cup are passed over.
bool MulticupManager::isCupTypeUsed(int cupTypeId) const
{
    return std::any_of(m_columns.cbegin(), m_columns.cend(), [cupTypeId](Column const *column) {
        return column->getMulticupCup() && column->getMulticupCup()->id() == cupTypeId;
    });
}

Column *MulticupManager::columnFromId(int id) const
{
    for (Column *column : m_columns) {
        if (column->number() == id)
            return column;
    }
    return nullptr;
}

// Works in two steps: collect the connected columns that are available and hold a cup, then let
// the connection type choose among them. The column itself is a candidate only if its own
// connection list names it.
Column *MulticupManager::nextColumnToUse(Column const *column) const
{
    if (!column)
        return nullptr;
    QList<ColumnConnection *> candidates;
    for (ColumnConnection *connection : column->connectionList()) {
        Column const *connected = columnFromId(connection->connectedColumn());
        if (connected && connected->available() && connected->holdsCup())
            candidates.append(connection);
    }
    // The strictest connection type with a column that can serve decides.
    for (int type = ColumnConnection::Equal; type <= ColumnConnection::AtLeast4; ++type) {
        QList<int> ofType;
        for (ColumnConnection const *connection : qAsConst(candidates)) {
            if (connection->connection() == type)
                ofType.append(connection->connectedColumn());
        }
        if (!ofType.isEmpty())
            return nearestColumn(ofType);
    }
    return nullptr;
}

Column *MulticupManager::nearestColumn(QList<int> const &connectedColumns) const
{
    if (connectedColumns.isEmpty())
        return nullptr;
    int best = connectedColumns.first();
    for (int number : connectedColumns) {
        // With the wheel at 1 and columns 4 and 2 given, 4 starts as best at 144 degrees and 2
        // replaces it at 72. The strict comparison is what keeps the first one on a tie.
        if (rotation(m_wheelPosition, number) < rotation(m_wheelPosition, best))
            best = number;
    }
    return columnFromId(best);
}

// Asks only for a connection and availability; the type of connection does not matter as long as
// there is one.
bool MulticupManager::columnHasAvailableAlternative(int columnNumber) const
{
    Column const *column = columnFromId(columnNumber);
    if (!column)
        return false;
    for (ColumnConnection const *connection : column->connectionList()) {
        Column const *connected = columnFromId(connection->connectedColumn());
        if (connection->connection() != ColumnConnection::NoConnection && connected && connected->available())
            return true;
    }
    return false;
}

bool MulticupManager::canIgnoreColumnFailure(FailureCommonList::FailureID id) const
{
    // The five ids of each kind have to be consecutive, as the column number is the distance from
    // the first plus one: the id for C3 gives 2 + 1 = 3.
    if (id >= FailureCommonList::FailureMCDEmptyCupsC1 && id <= FailureCommonList::FailureMCDEmptyCupsC5)
        return columnHasAvailableAlternative(id - FailureCommonList::FailureMCDEmptyCupsC1 + 1);
    if (id >= FailureCommonList::FailureMCDReleaseCupC1 && id <= FailureCommonList::FailureMCDReleaseCupC5)
        return columnHasAvailableAlternative(id - FailureCommonList::FailureMCDReleaseCupC1 + 1);
    return false;
}

// Moves the stored wheel position as well, so the following choice is measured from the column
// used now. With column 3 next it answers 103; the answer 100 leaves the position as it was.
int MulticupManager::useNextColumn(int columnNumber)
{
    Column const *next = nextColumnToUse(columnFromId(columnNumber));
    if (!next)
        return 100;
    m_wheelPosition = next->number();
    return 100 + next->number();
}

// ---- Editing ----

bool MulticupManager::addCupType(QString const &name, int gripperPosition)
{
    Configuration *configuration = activeConfiguration();
    // The type joins the list only after it was stored. Until then no list refers to it, so it can
    // be deleted at once when saving fails.
    auto *cup = new MulticupCup(name, gripperPosition, false, -1, this);
    if (!configuration || !configuration->saveMulticupCupType(*cup)) {
        delete cup;
        return false;
    }
    m_cups.append(cup);
    emit cupTypesChanged();
    return true;
}

bool MulticupManager::removeCupType(int index)
{
    Configuration *configuration = activeConfiguration();
    if (index < 0 || index >= m_cups.size() || !configuration)
        return false;
    MulticupCup *cup = m_cups.at(index);
    // The configuration logs the refusal; the type stays in the list as stored.
    if (!configuration->deleteMulticupCupType(*cup))
        return false;
    // Columns let go of the type before it is deleted; otherwise they would keep a pointer to an
    // object that is gone.
    for (Column *column : qAsConst(m_columns)) {
        if (column->getMulticupCup() == cup) {
            column->setMulticupCup(nullptr);
            emit columnsChanged();
        }
    }
    cup->deleteLater();
    m_cups.removeAt(index);
    emit cupTypesChanged();
    return true;
}

// Stores what the type object holds at this moment, so the caller changes the object first.
bool MulticupManager::saveCupType(int index)
{
    Configuration *configuration = activeConfiguration();
    if (index < 0 || index >= m_cups.size() || !configuration)
        return false;
    return configuration->updateMulticupCupType(*m_cups.at(index));
}

// Takes a position in the list, counted from 0, not a column number. The signal is sent only after
// the configuration accepted the update.
bool MulticupManager::saveColumn(int index)
{
    Configuration *configuration = activeConfiguration();
    if (index < 0 || index >= m_columns.size() || !configuration)
        return false;
    if (!configuration->updateMulticupColumn(*m_columns.at(index)))
        return false;
    emit columnsChanged();
    return true;
}

// The setters change memory only; this call hands the two values to the configuration. It passes
// no cup sensor or blocking setting, which saveOwnCupSettings covers.
bool MulticupManager::saveSettings()
{
    Configuration *configuration = activeConfiguration();
    return configuration
        && configuration->saveMulticupSettings({ { QStringLiteral("timeAfterRemoveCup"), m_timeAfterRemoveCup },
                                                   { QStringLiteral("cupCatcherDisabled"), m_cupCatcherDisabled } },
            true);
}

bool MulticupManager::saveOwnCupSettings()
{
    Configuration *configuration = activeConfiguration();
    return configuration
        && configuration->saveMulticupSettings(
            { { QStringLiteral("useCupSensor"), m_useCupSensor },
                { QStringLiteral("blockOnMulticupFailure"), m_blockOnMulticupFailure } },
            true);
}

// Does nothing with fewer than two columns. If the first column has no cup, the others lose theirs
// too.
void MulticupManager::setFirstColumnCupToAll()
{
    if (m_columns.size() < 2)
        return;
    MulticupCup *first = m_columns.first()->getMulticupCup();
    for (int index = 1; index < m_columns.size(); ++index) {
        MulticupCup *previous = m_columns.at(index)->getMulticupCup();
        // The cup is set before saving because saveColumn stores the column object as it stands;
        // the previous one is kept to undo this if saving fails.
        m_columns.at(index)->setMulticupCup(first);
        if (!saveColumn(index)) {
            // The columns before keep the cup they stored; this one and the next keep theirs.
            m_columns.at(index)->setMulticupCup(previous);
            LogFormatter(LogLevel::Error).log(Log::Machine)
                << Q_FUNC_INFO << ": the cup of column" << index << "was not stored";
            return;
        }
    }
}

// ---- Cup claw refresh ----

void MulticupManager::startCupClawTimer()
{
    // Runs each time the claw reports activity, so the unique connection keeps the buzzer handler
    // from being called several times per warning.
    auto *claw = m_device.subDevice(AbstractMultiCupDevice::CupClaw);
    connect(this, &MulticupManager::warningChanged, claw, &AbstractMultiCupDevice::handleBuzzerNotification,
        Qt::UniqueConnection);
    // Starting a running timer begins its countdown again, so the timeout comes after a full
    // interval without activity. One hour is 3,600,000 ms before scaling; the product is computed
    // in 64 bits and fits an int up to 596 hours.
    m_clawRefreshTimer.start(TimerScale::scaled(int(m_clawRefreshHours * 3600 * 1000)));
}

// Entered from the timer and again from either signal it waits for, so every condition is tested
// afresh each time. A module failure or a running reset drops this round.
void MulticupManager::onCupClawRefreshTimeout()
{
    Configuration *configuration = activeConfiguration();
    if (!configuration || !configuration->physicalMachine()->hasMulticup() || moduleFailureActive()
        || m_moduleFailureResetRunning)
        return;
    // The environment exists here, because the configuration just checked comes from it.
    AbstractCupSensor *sensor = gCoreEnv->cupSensor();
    if (sensor && sensor->isCupPresent()) {
        // The timer keeps repeating while a cup stands there; the check keeps each further timeout
        // from adding another connection.
        if (!m_waitForCup)
            m_waitForCup = connect(
                sensor, &AbstractCupSensor::cupPresenceChanged, this, &MulticupManager::onCupClawRefreshTimeout);
        return;
    }
    // The wait is over, so the link is removed; otherwise each later cup change would start a
    // refresh without the idle time.
    if (m_waitForCup)
        disconnect(m_waitForCup);
    UserSelectionManager *selection = gCoreEnv->userSelectionManager();
    // A customer who has already chosen a beverage goes first; the next change of the selection
    // brings control back here.
    if (selection && (selection->selectedBeverage() || selection->selectedBeverageInPromotion())) {
        if (!m_waitForSelection)
            m_waitForSelection = connect(selection, &UserSelectionManager::selectedProductChanged, this,
                &MulticupManager::onCupClawRefreshTimeout);
        return;
    }
    if (m_waitForSelection)
        disconnect(m_waitForSelection);
    QTimer::singleShot(TimerScale::scaled(100), this, &MulticupManager::cupClawRefresh);
}

void MulticupManager::cupClawRefresh()
{
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::AllEvents) << "Multicup cup claw refresh";
    Column *chosen = nullptr;
    for (Column *column : qAsConst(m_columns)) {
        MulticupCup const *cup = column->getMulticupCup();
        // Looks for the lowest gripper position among columns with a cup; on a tie the earlier
        // column stays. Without such a column, nothing moves and no warning is given.
        if (cup && (!chosen || cup->gripperPosition() < chosen->getMulticupCup()->gripperPosition()))
            chosen = column;
    }
    if (!chosen)
        return;
    // The warning encloses the gripper test, so the buzzer handler hears of it before the call and
    // again after it.
    setWarning(true);
    if (Machine *hub = machine())
        hub->testGripperPositionWithCol(chosen->getMulticupCup()->gripperPosition(), chosen->number());
    setWarning(false);
}

// ---- Module failure reset ----

void MulticupManager::runModuleFailureReset()
{
    // Works only as a slot of the failure's signal: called directly, it finds no sender and
    // returns.
    auto *failure = qobject_cast<Failure *>(sender());
    if (!failure || !failure->isActive() || m_moduleFailureResetRunning)
        return;
    setModuleFailureResetRunning(true);
    // Reset attempts can switch the failure off and on; without this disconnect each switch would
    // call the slot again. makeModuleResetAttempt connects it again when the series ends.
    disconnect(failure, &Failure::activeChanged, this, &MulticupManager::runModuleFailureReset);
    QTimer::singleShot(TimerScale::scaled(30 * 1000), this, &MulticupManager::makeModuleResetAttempt);
}

// A series has up to three attempts: the first 30 seconds after the failure, the second 60 seconds
// after the first, the third 90 seconds after the second, all before scaling. If the failure has
// cleared by itself, the series ends without another reset.
void MulticupManager::makeModuleResetAttempt()
{
    Machine *hub = machine();
    if (moduleFailureActive() && hub) {
        bool const reset = hub->resetMulticupFailures();
        // A reset reported as successful still counts as failed while the failure remains active.
        if ((!reset || moduleFailureActive()) && s_moduleResetRetries < 2) {
            int const delay = s_moduleResetRetries == 0 ? 60 * 1000 : 90 * 1000;
            ++s_moduleResetRetries;
            QTimer::singleShot(TimerScale::scaled(delay), this, &MulticupManager::makeModuleResetAttempt);
            return;
        }
    }
    // Reached on success, after the last attempt, or when nothing is left to reset. The counter
    // has to return to 0 here, or the next series would have fewer retries.
    s_moduleResetRetries = 0;
    setModuleFailureResetRunning(false);
    if (Failure *failure = moduleFailure())
        connect(failure, &Failure::activeChanged, this, &MulticupManager::runModuleFailureReset, Qt::UniqueConnection);
}

} // namespace multicup
