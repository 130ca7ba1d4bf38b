#include "machine/Notification.h"

Notification::Notification(QObject *parent)
    : QObject(parent)
{
}

namespace {

template <typename T, typename Signal> void store(Notification *owner, T &member, T const &value, Signal changed)
{
    if (member == value)
        return;
    member = value;
    emit(owner->*changed)();
}

} // namespace

void Notification::setTitle(QString const &title) { store(this, m_title, title, &Notification::titleChanged); }

void Notification::setMessage(QString const &message)
{
    store(this, m_message, message, &Notification::messageChanged);
}

void Notification::setDateTime(QString const &dateTime)
{
    store(this, m_dateTime, dateTime, &Notification::dateTimeChanged);
}

void Notification::setType(NotificationType type) { store(this, m_type, type, &Notification::typeChanged); }

void Notification::setIcon(QString const &icon) { store(this, m_icon, icon, &Notification::iconChanged); }

void Notification::setFailureID(int id) { store(this, m_failureID, id, &Notification::failureIDChanged); }
