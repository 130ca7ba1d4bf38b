#pragma once

#include "payment/Payment.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/SimulatedLineQueue.h"
#include "payment/protocol/mdb/MdbByte.h"
#include "uart/AbstractUartInterface.h"
#include "ztpayment_export.h"

#include "RotatingLogFileConfiguration.h"

#include <QByteArray>
#include <QList>

// The payment line inside the process: what the protocols write goes at once to the peripheral router, and
// the peripherals' answers wait in the incoming queue until the protocols read them. An MDB byte takes two
// queue entries, its mode bit (0 or 1) and then its data byte.
class ZTPAYMENT_EXPORT PaymentInterfaceSimulator : public AbstractUartInterface
{
    Q_OBJECT

public:
    PaymentInterfaceSimulator(
        QString name, RotatingLogFileConfiguration const &configuration, QObject *parent = nullptr);
    // With other peripheral simulators on the bus.
    PaymentInterfaceSimulator(QString name, RotatingLogFileConfiguration const &configuration,
        InterfaceReaderSimulator::SimulatorFactory const &factory, QObject *parent = nullptr);
    ~PaymentInterfaceSimulator() override;

    int interfaceType() const override;
    bool open(QString const &path) override;
    bool close() override;
    bool isOpen() override;
    void clearIncomingData() override;

    bool readByte(quint8 &byte) override;
    bool readByte(quint8 &byte, bool &modeBit) override;
    [[nodiscard]] bool writeByte(quint8 const &byte) override;
    [[nodiscard]] bool writeByte(quint8 const &byte, bool const &modeBit) override;
    [[nodiscard]] bool writeBytes(QByteArray const &bytes) override;
    using AbstractUartInterface::writeBytes;

    // Whether one whole byte waits: two entries in MDB mode, one otherwise.
    bool isDataReady();
    // The entries waiting, oldest first.
    QList<quint8> incomingEntries();

    InterfaceReaderSimulator &router() { return m_router; }

    bool setGeneralProtocol(Payment::PaymentGeneralProtocol protocol);
    bool setExecutiveType(Payment::ExecutiveType type);
    bool setExecutiveAlignmentMode(Payment::ExecutiveAlignmentMode mode);
    void setIsInJug(bool inJug);

public slots:
    void onExecutiveByteFromDevice(quint8 byte);
    void onMdbByteFromDevice(MdbByte byte);

protected:
    bool onSetDatabits(int count) override;
    bool onSetBaudrate(int rate) override;
    void wakeReceptionLoop() override;

private slots:
    void pollingLoop() override;
    void onBytesFromDevice(QByteArray bytes);

private:
    void connectRouter();
    bool m_open = false;
    InterfaceReaderSimulator m_router;
    SimulatedLineQueue m_queue;
};
