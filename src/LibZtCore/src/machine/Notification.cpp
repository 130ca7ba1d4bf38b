/*
 * Runs the setters of a notification through one shared helper that stores a value and announces
 * it, and maps the type to its icon.
 */
#include "machine/Notification.h"

Notification::Notification(QObject *parent)
    : QObject(parent)
{
}

namespace {

// An equal value ends here without a signal, so two properties bound to each other cannot keep
// triggering one another. The member is assigned before the signal, so a slot that calls the
// getter already sees the new value.
template <typename T, typename Signal> void store(Notification *owner, T &member, T const &value, Signal changed)
{
    if (member == value)
        return;
    member = value;
    emit(owner->*changed)(value);
}

} // namespace

QUrl Notification::icon() const
{
    switch (m_type) {
    case Info:
        return QUrl(QStringLiteral("qrc:/qml/Images/info_icon.png"));
    case Error:
        return QUrl(QStringLiteral("qrc:/qml/Images/error_icon.png"));
    case Critical:
        return QUrl(QStringLiteral("qrc:/qml/Images/critical_icon.png"));
    case Warning:
    default:
        return QUrl(QStringLiteral("qrc:/qml/Images/warning_icon.png"));
    }
}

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
