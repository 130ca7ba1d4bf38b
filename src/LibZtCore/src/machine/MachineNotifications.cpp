// Machine: notifications, troubleshooting hints and the operator warnings that are not failures.

#include "machine/Machine.h"

#include "coreenvironment/CoreEnvironment.h"

#include "Log.h"
#include "LogEventModule.h"
#include "LogFormatter.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>

// QML works on the member list itself, not on a copy. Any change to the list therefore has to be
// followed by notificationsChanged(), or bindings keep showing the old content.
QQmlListProperty<Notification> Machine::notifications()
{
    return QQmlListProperty<Notification>(this, &m_notifications);
}

// Once in the list, the object is destroyed by the delete methods below, so the caller must not
// delete it as well.
void Machine::addNotification(Notification *notification)
{
    m_notifications.append(notification);
    emit notificationsChanged();
}

void Machine::addNotification(
    QString const &title, QString const &message, Notification::NotificationType type, int failureID)
{
    // Parented to the machine, which destroys it if nobody removes it earlier. All fields are
    // filled before it is added, so QML does not see a half-built entry.
    auto *notification = new Notification(this);
    notification->setTitle(title);
    notification->setMessage(message);
    notification->setType(type);
    notification->setFailureID(failureID);
    notification->setDateTime(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    addNotification(notification);
}

void Machine::deleteNotification(Notification *notification)
{
    // Taken out of the list before deletion is scheduled, so the list never holds a dying object.
    // deleteLater() waits for the event loop, which lets code still using the object finish.
    m_notifications.removeAll(notification);
    if (notification)
        notification->deleteLater();
    emit notificationsChanged();
}

void Machine::deleteAllNotifications()
{
    for (Notification *notification : qAsConst(m_notifications))
        if (notification)
            notification->deleteLater();
    m_notifications.clear();
    // One signal for the whole list, instead of one per entry.
    emit notificationsChanged();
}

// Works only as a slot connected to a Failure, since the failure is taken from sender(); with any
// other sender it does nothing.
void Machine::onFailureActiveChanged(bool active)
{
    auto *source = qobject_cast<Failure *>(sender());
    if (!source)
        return;
    if (active) {
        // The failure id is stored as the key by which the notification is found again when the
        // failure clears.
        addNotification(source->translatedName(), QString(),
            source->isBlocker() ? Notification::Error : Notification::Warning, source->id());
        return;
    }
    // Entries are appended, so the first match is the oldest. If one failure has two entries, a
    // single clearing removes the older and keeps the newer.
    auto const first
        = std::find_if(m_notifications.cbegin(), m_notifications.cend(), [source](Notification const *notification) {
              return notification && notification->failureID() == source->id();
          });
    if (first != m_notifications.cend())
        deleteNotification(*first);
}

Troubleshooting *Machine::addTroubleshooting(
    QString const &name, QString const &description, QString const &sourceAnimation)
{
    auto *troubleshooting = new Troubleshooting(name, description, sourceAnimation, this);
    m_troubleshootings.append(troubleshooting);
    return troubleshooting;
}

// The hint is created, listed and returned even if no failure has this id; it is then just not
// attached to one.
Troubleshooting *Machine::addTroubleshooting(
    FailureCommonList::FailureID id, QString const &name, QString const &description, QString const &sourceAnimation)
{
    Troubleshooting *troubleshooting = addTroubleshooting(name, description, sourceAnimation);
    if (Failure *entry = failure(id))
        entry->appendTroubleShooting(troubleshooting);
    return troubleshooting;
}

// One hint can serve several failures: it is listed once but appended to each failure it is given
// for. The result is true even when the failure is not found.
bool Machine::addTroubleshooting(FailureCommonList::FailureID id, Troubleshooting *troubleshooting)
{
    if (!m_troubleshootings.contains(troubleshooting))
        m_troubleshootings.append(troubleshooting);
    if (Failure *entry = failure(id))
        entry->appendTroubleShooting(troubleshooting);
    return true;
}

void Machine::setIsSolidWasteWarning(bool value)
{
    if (m_isSolidWasteWarning == value)
        return;
    m_isSolidWasteWarning = value;
    emit isSolidWasteWarningChanged();
    // Only entering the warning is logged. The calls true, true, false give two signals and one
    // event.
    if (value)
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::WasteLevel)
            << Q_FUNC_INFO << "Solid waste is in warning state";
}

void Machine::onSafetySwitchWarning()
{
    LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "safety switch changed too quickly";
    if (gCoreEnv) {
        //: popup error shown when safety switch changing status too fast
        QString const text = QCoreApplication::translate("Machine",
            "Safety switch changed status too quickly,\nplease restart machine if connectivity doesn't work.");
        gCoreEnv->displayToast(text, 8);
    }
    // Outside the test above, so the operator hears the warning even when no toast can be shown.
    m_pSoundEmitter->emitSound(500, 4, 500);
}
