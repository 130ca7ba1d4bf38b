#pragma once

#include "LogEventModule.h"
#include "machine/connectivity/EmailSender.h"
#include "ztcore_export.h"

#include <QMap>
#include <QObject>
#include <QTemporaryDir>

#include <functional>

class EmailGeneralSettings;
class EvadtsReport;
class Recipient;

// Composes the machine's e-mails of each kind, picks their recipients and hands them to the sender.
class ZTCORE_EXPORT PostOffice : public QObject
{
    Q_OBJECT

public:
    explicit PostOffice(QObject *parent = nullptr);
    ~PostOffice() override;

    // The connectivity test: one immediate exchange on the calling thread, to every valid address.
    [[nodiscard]] bool sendTestEmailNow();

    EmailSender *emailSender() { return &m_sender; }
    // The private folder the report files are written into.
    QString reportFolder() const { return m_reportFolder.path(); }
    QMap<int, int> failureTickets() const { return m_failureTickets; }

public slots:
    [[nodiscard]] int sendLogEventEmail(LogEventModule::EventModule eventModules, QStringList args);
    [[nodiscard]] int sendFailureEmail(QString const &name, bool bIsActive, QString const &userData1, QString const &userData2);
    [[nodiscard]] int sendSlaveMachineEmail(EvadtsReport const &report);
    [[nodiscard]] int sendEvadtsEmail();

private slots:
    void onEmailFeedback(int emailTicket, bool isSent, QDateTime dateTime);

private:
    EmailGeneralSettings *generalSettings() const;
    QStringList recipients(char const *signature, std::function<bool(Recipient const *)> const &wanted) const;
    QString subjectPrefix() const;

    // Declared first so that it outlives the sender, whose running task may still read a report from it.
    QTemporaryDir m_reportFolder;
    QMap<int, int> m_failureTickets;
    EmailSender m_sender;
};
