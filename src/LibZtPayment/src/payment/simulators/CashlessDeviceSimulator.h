#pragma once

#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

#include <QStringList>

class CashlessKey;

// An MDB cashless reader: index 0 at address 0x10, index 1 at 0x60. Until its command set is built it
// prepares no answer and refuses every simulated action.
class ZTPAYMENT_EXPORT CashlessDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    explicit CashlessDeviceSimulator(int index, QObject *parent = nullptr);

    int index() const { return m_index; }

    // The names of the simulated reader models.
    static QStringList modelStrings();
    int model() const { return m_model; }
    void setModel(int model) { m_model = model; }

    virtual bool simulateKeyInsertion(CashlessKey *key);
    virtual bool simulateKeyEjection(CashlessKey *key);
    virtual bool simulateRemoteSelection(quint16 itemNumber, quint32 options);
    virtual bool simulateFAIStartVendSession();

private:
    int m_index;
    int m_model = 0;
};
