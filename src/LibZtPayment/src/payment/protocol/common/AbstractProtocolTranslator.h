#pragma once

#include "ztpayment_export.h"

#include <QObject>
#include <QString>

class InterfaceManager;

// Turns the bytes of the payment line into a protocol's answers. The interface manager calls
// onPollDataReady() directly on the reception thread while the translator's protocol owns the line, so an
// implementation reads there and hands its results to its protocol through queued connections; it never
// waits for the protocols thread.
class ZTPAYMENT_EXPORT AbstractProtocolTranslator : public QObject
{
    Q_OBJECT

public:
    explicit AbstractProtocolTranslator(QString name, QObject *parent = nullptr);

    // Labels the protocol's lines in the line's traffic dump.
    QString const &name() const { return m_name; }
    void setName(QString const &name) { m_name = name; }
    InterfaceManager *interfaceManager() const { return m_pInterfaceManager; }
    void setInterfaceManager(InterfaceManager *manager) { m_pInterfaceManager = manager; }

public slots:
    virtual void onPollDataReady();

private:
    QString m_name;
    InterfaceManager *m_pInterfaceManager = nullptr;
};
