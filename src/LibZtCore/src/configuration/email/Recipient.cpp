/*
 * Stores an address and four mail switches and signals each one only when its value really
 * changes. Construction and copying set the fields directly, so they emit nothing.
 */
#include "configuration/email/Recipient.h"

Recipient::Recipient(QString const &address, bool mailOnEvents, bool mailOnFailureRaised, bool mailOnFailureSolved,
    bool mailOnEvadts, QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_mailOnEvents(mailOnEvents)
    , m_mailOnFailureRaised(mailOnFailureRaised)
    , m_mailOnFailureSolved(mailOnFailureSolved)
    , m_mailOnEvadts(mailOnEvadts)
{
}

Recipient::Recipient(QObject *parent)
    : QObject(parent)
{
}

// A single Recipient pointer selects this overload and not the QObject one, so it copies and does
// not set a parent.
Recipient::Recipient(Recipient const *other)
    : QObject(nullptr)
{
    // Leaves the defaults of the header: an empty address and four false flags.
    if (!other)
        return;
    m_address = other->m_address;
    m_mailOnEvents = other->m_mailOnEvents;
    m_mailOnFailureRaised = other->m_mailOnFailureRaised;
    m_mailOnFailureSolved = other->m_mailOnFailureSolved;
    m_mailOnEvadts = other->m_mailOnEvadts;
}

void Recipient::setAddress(QString const &address)
{
    // An equal value ends here, which also stops two bound properties from triggering each other
    // without end.
    if (address == m_address)
        return;
    m_address = address;
    // Comes after the assignment, so that a slot reading the getter sees the new address.
    emit addressChanged();
}

void Recipient::setMailOnEvents(bool enabled)
{
    if (enabled == m_mailOnEvents)
        return;
    m_mailOnEvents = enabled;
    emit mailOnEventsChanged();
}

void Recipient::setMailOnFailureRaised(bool enabled)
{
    if (enabled == m_mailOnFailureRaised)
        return;
    m_mailOnFailureRaised = enabled;
    emit mailOnFailureRaisedChanged();
}

void Recipient::setMailOnFailureSolved(bool enabled)
{
    if (enabled == m_mailOnFailureSolved)
        return;
    m_mailOnFailureSolved = enabled;
    emit mailOnFailureSolvedChanged();
}

void Recipient::setMailOnEvadts(bool enabled)
{
    if (enabled == m_mailOnEvadts)
        return;
    m_mailOnEvadts = enabled;
    emit mailOnEvadtsChanged();
}

bool Recipient::isEqualTo(Recipient const *other) const
{
    // The null test has to come first, as the rest dereferences the pointer; null equals no
    // recipient.
    return other && other->m_address == m_address && other->m_mailOnEvents == m_mailOnEvents
        && other->m_mailOnFailureRaised == m_mailOnFailureRaised
        && other->m_mailOnFailureSolved == m_mailOnFailureSolved && other->m_mailOnEvadts == m_mailOnEvadts;
}
