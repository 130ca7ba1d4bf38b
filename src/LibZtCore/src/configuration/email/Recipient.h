#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// One address of the e-mail reports and what it receives.
class ZTCORE_EXPORT Recipient : public QObject
{
    Q_OBJECT

public:
    Recipient(QString const &address, bool mailOnEvents, bool mailOnFailureRaised, bool mailOnFailureSolved,
        bool mailOnEvadts, QObject *parent = nullptr)
        : QObject(parent)
        , m_address(address)
        , m_mailOnEvents(mailOnEvents)
        , m_mailOnFailureRaised(mailOnFailureRaised)
        , m_mailOnFailureSolved(mailOnFailureSolved)
        , m_mailOnEvadts(mailOnEvadts)
    {
    }

    // No address and no mails, as QML declares one.
    explicit Recipient(QObject *parent = nullptr)
        : Recipient(QString(), false, false, false, false, parent)
    {
    }

    QString address() const { return m_address; }
    bool mailOnEvents() const { return m_mailOnEvents; }
    bool mailOnFailureRaised() const { return m_mailOnFailureRaised; }
    bool mailOnFailureSolved() const { return m_mailOnFailureSolved; }
    bool mailOnEvadts() const { return m_mailOnEvadts; }

private:
    QString m_address;
    bool m_mailOnEvents;
    bool m_mailOnFailureRaised;
    bool m_mailOnFailureSolved;
    bool m_mailOnEvadts;
};
