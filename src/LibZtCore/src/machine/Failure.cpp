/*
 * Holds the state of a failure and its hints, and turns state changes into log lines, history
 * entries and signals. A live change goes through setIsActive, which also updates counters and
 * time and announces telemetry and e-mail, while loadFromDb restores just the flag. The history
 * mixes unsaved and saved events; m_savedEvents must match the number of saved ones, because
 * trimming relies on it.
 */
#include "machine/Failure.h"

#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "translation/Translator.h"

#include <QCoreApplication>

Troubleshooting::Troubleshooting(QObject *parent)
    : QObject(parent)
{
}

Troubleshooting::Troubleshooting(
    QString const &name, QString const &description, QString const &sourceAnimation, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_description(description)
    , m_sourceAnimation(sourceAnimation)
{
}

void Troubleshooting::setName(QString const &name)
{
    // An equal text returns early, so bindings are not woken for nothing; the new text is stored
    // before the signal, so slots read it.
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

void Troubleshooting::setDescription(QString const &description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit descriptionChanged();
}

void Troubleshooting::setSourceAnimation(QString const &sourceAnimation)
{
    if (m_sourceAnimation == sourceAnimation)
        return;
    m_sourceAnimation = sourceAnimation;
    emit sourceAnimationChanged();
}

bool Troubleshooting::operator==(Troubleshooting const &other) const
{
    return m_name == other.m_name && m_description == other.m_description
        && m_sourceAnimation == other.m_sourceAnimation;
}

Troubleshooting &Troubleshooting::operator=(Troubleshooting const &other)
{
    // Signals fire between the three copies: a slot on nameChanged still sees the old description
    // and animation. The parent is not copied, and self-assignment changes nothing.
    setName(other.m_name);
    setDescription(other.m_description);
    setSourceAnimation(other.m_sourceAnimation);
    return *this;
}

// The id stays FailureMaxUUID and the model list empty, so such a failure is available on no
// machine until models are set.
Failure::Failure(QObject *parent)
    : QObject(parent)
    , m_name(QStringLiteral("empty"))
{
    connectTranslator();
}

Failure::Failure(int id, QString const &name, bool isBlocker, bool resetAtStart,
    QList<HardwareEnvironment::MachineModel> const &models, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_blocker(isBlocker)
    , m_resetToStart(resetAtStart)
    , m_id(static_cast<FailureCommonList::FailureID>(id))
    , m_models(models)
{
    connectTranslator();
}

void Failure::connectTranslator()
{
    // nameChanged also notifies translatedName, so a language switch makes bindings fetch the text
    // again. The core environment must exist at construction, since the connection is tried just
    // there.
    if (gCoreEnv)
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, &Failure::nameChanged);
}

QString Failure::translatedName() const
{
    // Looked up on each call, not cached, so the result follows the current language; without a
    // translation Qt returns the source name.
    return QCoreApplication::translate("Machine", m_name.toUtf8().constData(), m_translationComment);
}

bool Failure::isResetAtStart() const
{
    if (m_resetToStart)
        return true;
    return gCoreEnv && gCoreEnv->isSimulatingActuatorBoard() && m_sharedWithActuatorBoard;
}

bool Failure::isAvailableForThisMachine() const
{
    // False without a hardware environment, and for an empty model list: empty does not mean all
    // models.
    return gHardwareEnv && m_models.contains(gHardwareEnv->machineModel());
}

namespace {

int troubleshootingCount(QQmlListProperty<Troubleshooting> *property)
{
    return static_cast<QList<Troubleshooting *> *>(property->data)->size();
}

Troubleshooting *troubleshootingAt(QQmlListProperty<Troubleshooting> *property, int index)
{
    auto const *list = static_cast<QList<Troubleshooting *> *>(property->data);
    // An index outside the list gives null instead of an out-of-range access.
    return index >= 0 && index < list->size() ? list->at(index) : nullptr;
}

} // namespace

QQmlListProperty<Troubleshooting> Failure::troubleshootingList()
{
    // QML gets a view of the member list, not a copy, and it can count and read but not append or
    // clear. The view must not outlive this object.
    return QQmlListProperty<Troubleshooting>(this, &m_troubleshootings, &troubleshootingCount, &troubleshootingAt);
}

bool Failure::shouldLogInHistory(FailureCommonList::FailureID id)
{
    // These low-temperature failures still change state, count and notify; they just leave no
    // history when they switch, and setIsSaveInDb ignores them.
    switch (id) {
    case FailureCommonList::FailureBoilerWaterTempTooLow:
    case FailureCommonList::FailureEspressoTemperatureLow:
    case FailureCommonList::FailureBoilerEspresso2TemperatureLow:
    case FailureCommonList::FailureSteamTemperatureLow:
    case FailureCommonList::FailureInstantTemperatureLow:
        return false;
    default:
        return true;
    }
}

QString Failure::detailsStr(int) const { return QString(); }

void Failure::setName(QString const &name)
{
    if (m_name == name)
        return;
    m_name = name;
    // The comment belonged to the old source text. It is cleared before the signal, so that slots
    // reading translatedName look up the new name without it.
    m_translationComment = nullptr;
    emit nameChanged();
}

void Failure::increaseCounters()
{
    ++m_totalCounter;
    ++m_partialCounter;
}

void Failure::setLastFailureTime(QDateTime const &time)
{
    if (m_lastFailureTime == time)
        return;
    m_lastFailureTime = time;
    emit lastFailureTimeChanged();
}

void Failure::setIsBlocker(bool blocker)
{
    if (m_blocker == blocker)
        return;
    m_blocker = blocker;
    emit isBlockingChanged();
}

void Failure::setIsHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    emit isHiddenChanged();
}

void Failure::setIsSolveByUser(bool solve)
{
    if (m_solveByUser == solve)
        return;
    m_solveByUser = solve;
    emit isSolveByUserChanged();
}

void Failure::setCanBeResetByUser(bool canReset)
{
    if (m_canBeResetByUser == canReset)
        return;
    m_canBeResetByUser = canReset;
    emit canBeResetByUserChanged();
}

void Failure::setLastEmailTime(QDateTime const &time)
{
    if (m_lastEmailTime == time)
        return;
    m_lastEmailTime = time;
    emit lastEmailTimeChanged();
}

void Failure::setIsShowToUser(bool show)
{
    if (m_showToUser == show)
        return;
    m_showToUser = show;
    emit isShowToUserChanged();
}

void Failure::setIsShowDuringEmptyBoilerProcedure(bool show)
{
    if (m_showDuringEmptyBoilerProcedure == show)
        return;
    m_showDuringEmptyBoilerProcedure = show;
    emit isShowDuringEmptyBoilerProcedureChanged();
}

void Failure::logStateChange(char const *signature, bool active, bool restored) const
{
    // An active state restored from storage is logged as an error, a fresh activation as a
    // warning.
    if (active)
        LogFormatter(restored ? LogLevel::Error : LogLevel::Warning).log(Log::Failure).noquote()
            << signature << "Failure" << m_name << QStringLiteral("#%1").arg(int(m_id)) << "ON !";
    else
        LogFormatter(LogLevel::Info).log(Log::Failure).noquote()
            << signature << "Failure" << m_name << QStringLiteral("#%1").arg(int(m_id)) << " OFF";
}

void Failure::setIsActive(bool active)
{
    // Repeated reports of the same state stop here, so the counters count activations and not
    // reports: on, on, off, on adds two.
    if (m_active == active)
        return;
    logStateChange(Q_FUNC_INFO, active, false);
    m_active = active;
    // Both edges are recorded, so the history also shows when a failure ended.
    if (shouldLogInHistory(m_id))
        addToHistory(active);
    if (active) {
        increaseCounters();
        setLastFailureTime(QDateTime::currentDateTime());
    }
    // An EVADTS name that was never set is null: telemetry is then skipped, and the e-mail carries
    // the translated name instead.
    if (!m_evadtsName.isNull())
        emit notifyTelemetryEvent(m_evadtsName, active, m_userData1, m_userData2);
    emit sendFailureEmail(m_evadtsName.isNull() ? translatedName() : m_evadtsName, active, m_userData1, m_userData2);
    // Comes after flag, history, counters and time are updated, so receivers can read all of them
    // in their new state.
    emit activeChanged(active);
    if (m_id == FailureCommonList::FailureCapsulesDistributor || m_id == FailureCommonList::FailureNoCoffee3)
        LogFormatter(LogLevel::Capsule).log(Log::GrinderRegulation).noquote()
            << Q_FUNC_INFO << "Failure" << m_name << QStringLiteral("#%1").arg(int(m_id)) << (active ? "ON" : "OFF");
}

void Failure::loadFromDb(bool active)
{
    if (m_active == active)
        return;
    logStateChange(Q_FUNC_INFO, active, true);
    m_active = active;
    emit activeChanged(active);
}

void Failure::addToHistory(bool active)
{
    // Not counted in m_savedEvents, so unsaved events neither trigger trimming nor fall to it.
    m_history.append({ QDateTime::currentMSecsSinceEpoch(), active, false, m_activationValue });
}

void Failure::addToHistory(qint64 time, bool active, int value) { appendSaved({ time, active, true, value }); }

void Failure::setIsSaveInDb(int index)
{
    if (index < 0 || index >= m_history.size() || !shouldLogInHistory(m_id))
        return;
    FailureEvent event = m_history.at(index);
    bool const wasSaved = event.savedInDb;
    // Later entries shift down by one: saving index 0 of A, B, C leaves B, C, A. A caller walking
    // the history must allow for this.
    m_history.removeAt(index);
    // appendSaved counts the event again, so an already saved one is first taken out of the count.
    if (wasSaved)
        --m_savedEvents;
    event.savedInDb = true;
    appendSaved(event);
}

void Failure::appendSaved(FailureEvent event)
{
    m_history.append(event);
    ++m_savedEvents;
    // The oldest saved events leave memory first; unsaved ones stay until they are saved.
    for (int i = 0; m_savedEvents > MaxSavedHistoryEvents && i < m_history.size();) {
        if (m_history.at(i).savedInDb) {
            // The index stays put because the next event slides into this place. With one unsaved
            // event in front of 4001 saved ones, index 0 is skipped, index 1 removed, and the loop
            // ends at 4000.
            m_history.removeAt(i);
            --m_savedEvents;
        } else {
            ++i;
        }
    }
}
