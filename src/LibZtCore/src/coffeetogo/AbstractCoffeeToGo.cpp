#include "coffeetogo/AbstractCoffeeToGo.h"

#include "LogFormatter.h"
#include "coffeetogo/AbstractCoffeeToGoVendingManager.h"
#include "coffeetogo/CoffeeToGoSpiralsGroup.h"

namespace CoffeeToGoMachine {

AbstractCoffeeToGo::AbstractCoffeeToGo(QObject *parent)
    : QObject(parent)
{
}

// The groups belong to the settings and the vending manager to the concrete unit.
AbstractCoffeeToGo::~AbstractCoffeeToGo() = default;

void AbstractCoffeeToGo::setIsInitialized(bool initialized)
{
    if (m_initialized == initialized)
        return;
    m_initialized = initialized;
    emit isInitializedChanged();
}

void AbstractCoffeeToGo::setErogating(bool erogating)
{
    if (m_erogating == erogating)
        return;
    m_erogating = erogating;
    emit isErogatingChanged();
}

void AbstractCoffeeToGo::setCoffeeToGoMainBoardVersion(QString const &version)
{
    if (m_mainBoardVersion == version)
        return;
    m_mainBoardVersion = version;
    emit coffeeToGoMainBoardVersionChanged();
}

void AbstractCoffeeToGo::setOpenDoorTime(int openDoorTime)
{
    if (m_openDoorTime == openDoorTime)
        return;
    m_openDoorTime = openDoorTime;
    emit openDoorTimeChanged(openDoorTime);
}

void AbstractCoffeeToGo::setFanTime(int fanTime)
{
    if (m_fanTime == fanTime)
        return;
    m_fanTime = fanTime;
    emit fanTimeChanged(fanTime);
}

void AbstractCoffeeToGo::setRotationSelectionEnabled(bool enabled)
{
    if (m_rotationSelectionEnabled == enabled)
        return;
    m_rotationSelectionEnabled = enabled;
    emit rotationSelectionEnabledChanged(enabled);
}

void AbstractCoffeeToGo::setHatchAvailabilityStatus(HatchAvailabilityStatus status)
{
    if (m_hatchAvailabilityStatus == status)
        return;
    m_hatchAvailabilityStatus = status;
    emit hatchAvailabilityStatusChanged();
}

void AbstractCoffeeToGo::setSpiralsGroups(QList<CoffeeToGoSpiralsGroup *> const &groups)
{
    if (m_spiralsGroups == groups)
        return;
    m_spiralsGroups = groups;
    emit rotationsGroupsChanged(m_spiralsGroups);
}

void AbstractCoffeeToGo::setLidsStates(LidStates const &states)
{
    m_lidsStates = states;
    emit lidsStateChanged();
    emit selectionsStatusesChanged();
}

void AbstractCoffeeToGo::setSpiralState(int id, SpiralStates state)
{
    for (Spiral &spiral : m_spirals) {
        if (spiral.id == id)
            spiral.state = state;
    }
    emit selectionsStatusesChanged();
}

void AbstractCoffeeToGo::setModule(
    QList<int> const &trays, LidStates const &lidsStates, LidVersions const &lidsVersions)
{
    m_spirals.clear();
    for (int tray = 0; tray < trays.size(); ++tray) {
        for (int bit = 0; bit < 4; ++bit) {
            if (trays.at(tray) & (1 << bit))
                m_spirals.append(Spiral { tray * 10 + bit, SpiralAvailable });
        }
    }
    m_lidsStates.clear();
    for (auto lid = lidsStates.cbegin(); lid != lidsStates.cend(); ++lid)
        m_lidsStates.insert(lid.key(), lid.value() != 0 ? LidAvailable : LidNotPresent);

    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << "COFFEE TO GO MODULE INITIALIZAZION RESULTS:";
    static char const *const trayLabels[]
        = { "tray 1: ", "tray 2: ", "tray 3: ", "tray 4: ", "tray 5: ", "tray 6: ", "tray 7: " };
    for (int tray = 1; tray <= 7; ++tray) {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
            << trayLabels[tray - 1] << trayIsPresent(tray) << ", number spirals: " << spiralsInTray(tray);
    }
    static char const *const lidLabels[] = { "lid 1: ", "lid 2: ", "lid 3: ", "lid 4: " };
    for (int lid = LidOne; lid <= LidFour; ++lid) {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
            << lidLabels[lid - 1] << int(stateLid(static_cast<LidsNumber>(lid)));
    }
    emit lidsStateChanged();
    emit selectionsStatusesChanged();

    m_lidsSwVersions = lidsVersions;
    static char const *const versionLabels[]
        = { "lid 1 sw version: ", "lid 2 sw version: ", "lid 3 sw version: ", "lid 4 sw version: " };
    for (int lid = LidOne; lid <= LidFour; ++lid) {
        LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
            << versionLabels[lid - 1] << lidSwVersion(static_cast<LidsNumber>(lid));
    }
    emit coffeeToGoLidsSwVersionChanged();
}

QString AbstractCoffeeToGo::lidSwVersion(LidsNumber lidsNumber) const
{
    return m_lidsSwVersions.value(lidsNumber, QStringLiteral("  "));
}

SpiralStates AbstractCoffeeToGo::stateSpiral(int id) const
{
    for (Spiral const &spiral : m_spirals) {
        if (spiral.id == id)
            return spiral.state;
    }
    return SpiralNotPresent;
}

bool AbstractCoffeeToGo::trayIsPresent(TraysNumber tray) const { return spiralsInTray(tray) > 0; }

int AbstractCoffeeToGo::spiralsInTray(TraysNumber tray) const
{
    int count = 0;
    for (Spiral const &spiral : m_spirals) {
        if (spiral.id >= (tray - 1) * 10 && spiral.id < tray * 10)
            ++count;
    }
    return count;
}

LidState AbstractCoffeeToGo::stateLid(LidsNumber lid) const { return m_lidsStates.value(lid, LidNotPresent); }

bool AbstractCoffeeToGo::lidIsPresent(LidsNumber lid) const { return stateLid(lid) != LidNotPresent; }

bool AbstractCoffeeToGo::isSeletectedLidAvailable(LidsNumber lid) const
{
    return m_lidsStates.contains(lid) && m_lidsStates.value(lid) == LidAvailable;
}

bool AbstractCoffeeToGo::isLidAvailable() const
{
    for (LidState state : m_lidsStates) {
        if (state == LidAvailable)
            return true;
    }
    return false;
}

CoffeeToGoSpiralsGroup *AbstractCoffeeToGo::getFirstSpiralsGroupOfRequestedSelection(int selection) const
{
    if (!m_rotationSelectionEnabled)
        return nullptr;
    for (CoffeeToGoSpiralsGroup *group : m_spiralsGroups) {
        if (group && group->containSpiral(selection))
            return group;
    }
    return nullptr;
}

QList<int> AbstractCoffeeToGo::getSpiralsListAvailableForThisSelection(int selection) const
{
    CoffeeToGoSpiralsGroup const *group = getFirstSpiralsGroupOfRequestedSelection(selection);
    if (!group)
        return {};
    QList<int> const spirals = group->spirals();
    QList<int> order;
    int const last = group->lastSpiralExecuted();
    auto appendAvailable = [&](int from, int to) {
        for (int index = from; index < to; ++index) {
            if (stateSpiral(spirals.at(index)) == SpiralAvailable)
                order.append(spirals.at(index));
        }
    };
    if (last == -1) {
        appendAvailable(0, spirals.size());
        return order;
    }
    int const position = spirals.indexOf(last);
    appendAvailable(position + 1, spirals.size());
    appendAvailable(0, position);
    order.append(last);
    return order;
}

bool AbstractCoffeeToGo::isSelectionAvailable(int selection) const
{
    if (!m_initialized) {
        LogFormatter(LogLevel::Debug).log(Log::CoffeeToGoMachine)
            << "Can't check if selection is available on a non inialialized CoffeeToGo module. Aborting !";
        return false;
    }
    if (stateSpiral(selection) == SpiralAvailable)
        return true;
    CoffeeToGoSpiralsGroup const *group = getFirstSpiralsGroupOfRequestedSelection(selection);
    if (!group)
        return false;
    for (int spiral : group->spirals()) {
        if (spiral != selection && stateSpiral(spiral) == SpiralAvailable)
            return true;
    }
    return false;
}

void AbstractCoffeeToGo::simulateErogationFailure()
{
    LogFormatter(LogLevel::Warning).log(Log::CoffeeToGoMachine)
        << "virtual void CoffeeToGoMachine::AbstractCoffeeToGo::simulateErogationFailure()"
        << "is not implemented !";
}

void AbstractCoffeeToGo::onInitStart()
{
    setIsInitialized(false);
    emit initializationStarted();
}

void AbstractCoffeeToGo::onInitSucceeded()
{
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << "CoffeeToGo machine initialized";
    setIsInitialized(true);
    emit initializationSucceeded();
}

void AbstractCoffeeToGo::onInitFailed()
{
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine) << "CoffeeToGo machine initialization failed";
    setIsInitialized(false);
    emit initializationFailed();
}

void AbstractCoffeeToGo::onErogationSucceeded()
{
    emit erogationSucceeded();
    setErogating(false);
}

void AbstractCoffeeToGo::onErogationFailed()
{
    emit erogationFailed();
    setErogating(false);
}

void AbstractCoffeeToGo::onErogationRetried(int idSelection)
{
    emit erogationRetried(idSelection);
    setErogating(true);
}

bool AbstractCoffeeToGo::startVend(
    bool isLid, LidErogationMode lidErogationMode, LidsNumber lidNumber, int selection, int settlingTime, int fanTime)
{
    if (!m_pVendingManager)
        return false;
    CoffeeToGoSpiralsGroup *group = nullptr;
    QList<int> rotation;
    if (!isLid) {
        group = getFirstSpiralsGroupOfRequestedSelection(selection);
        if (group)
            rotation = getSpiralsListAvailableForThisSelection(selection);
    }
    bool const started = m_pVendingManager->startVendSequence(
        isLid, lidErogationMode, lidNumber, selection, settlingTime, fanTime, group, rotation);
    setErogating(started);
    return started;
}

void AbstractCoffeeToGo::retryOnNextSpiral(int idSelection)
{
    if (!m_pVendingManager)
        return;
    QList<int> spirals = m_pVendingManager->idSpiralsForRotationSelections();
    if (!spirals.isEmpty())
        spirals.removeFirst();
    if (spirals.isEmpty()) {
        AbstractCoffeeToGo::onErogationFailed();
        return;
    }
    m_pVendingManager->setIdSpiralsForRotationSelections(spirals);
    bool const started = m_pVendingManager->startVendSequence(m_pVendingManager->isLid(), LidErogationNone,
        LidUndefined, spirals.first(), m_pVendingManager->settlingTimeCurrentSelection(), fanTime(),
        m_pVendingManager->spiralsGroupForRotationSelections(), spirals);
    // A retry that could not start has ended the vend through the vending manager.
    if (started)
        AbstractCoffeeToGo::onErogationRetried(idSelection);
}

} // namespace CoffeeToGoMachine
