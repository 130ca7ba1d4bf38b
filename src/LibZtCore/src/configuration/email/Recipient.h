/*
 * Declares the recipient object that QML edits and EmailGeneralSettings keeps in its lists. Each
 * property is a getter, a setter and a change signal over one private field. The copying
 * constructor and isEqualTo together let a list be duplicated and later compared with its source.
 */
#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// One address of the e-mail reports and what it receives.
class ZTCORE_EXPORT Recipient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(bool mailOnEvents READ mailOnEvents WRITE setMailOnEvents NOTIFY mailOnEventsChanged)
    Q_PROPERTY(bool mailOnFailureRaised READ mailOnFailureRaised WRITE setMailOnFailureRaised NOTIFY
            mailOnFailureRaisedChanged)
    Q_PROPERTY(bool mailOnFailureSolved READ mailOnFailureSolved WRITE setMailOnFailureSolved NOTIFY
            mailOnFailureSolvedChanged)
    Q_PROPERTY(bool mailOnEvadts READ mailOnEvadts WRITE setMailOnEvadts NOTIFY mailOnEvadtsChanged)

public:
    // Sets the five values before anything can be connected, so no change signal is needed.
    Recipient(QString const &address, bool mailOnEvents, bool mailOnFailureRaised, bool mailOnFailureSolved,
        bool mailOnEvadts, QObject *parent = nullptr);
    // No address and no mails, as QML declares one.
    explicit Recipient(QObject *parent = nullptr);
    // A parentless copy; a null source gives an empty recipient.
    explicit Recipient(Recipient const *other);

public slots:
    // The getters are slots, which makes them callable by name from QML as well as readable
    // through the properties.
    QString address() const { return m_address; }
    bool mailOnEvents() const { return m_mailOnEvents; }
    bool mailOnFailureRaised() const { return m_mailOnFailureRaised; }
    bool mailOnFailureSolved() const { return m_mailOnFailureSolved; }
    bool mailOnEvadts() const { return m_mailOnEvadts; }

    // Takes the text as it is: neither trimmed nor checked for being an address.
    void setAddress(QString const &address);
    void setMailOnEvents(bool enabled);
    void setMailOnFailureRaised(bool enabled);
    void setMailOnFailureSolved(bool enabled);
    void setMailOnEvadts(bool enabled);

    // Same address (case-sensitive) and same four flags.
    bool isEqualTo(Recipient const *other) const;

signals:
    // Carries no value; a receiver reads the getter again.
    void addressChanged();
    void mailOnEventsChanged();
    void mailOnFailureRaisedChanged();
    void mailOnFailureSolvedChanged();
    void mailOnEvadtsChanged();

private:
    // Empty until it is given a value, while the flags start as false.
    QString m_address;
    bool m_mailOnEvents = false;
    bool m_mailOnFailureRaised = false;
    bool m_mailOnFailureSolved = false;
    bool m_mailOnEvadts = false;
};
