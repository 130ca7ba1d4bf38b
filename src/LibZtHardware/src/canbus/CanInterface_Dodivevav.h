#pragma once

#include "canbus/AbstractCanInterface.h"
#include "canbus/CanDodivevavStreamDecoder.h"
#include "zthardware_export.h"

#include <QList>
#include <QPointer>

class Dodivevav;

// The CAN bus carried by the Dodivevav board over its CAN-bus channel (TCP port 2000). Each frame travels
// as its identifier (4 bytes, most significant first), its data length (1 byte) and its data, both ways.
class ZTHARDWARE_EXPORT CanInterface_Dodivevav : public AbstractCanInterface
{
    Q_OBJECT

public:
    // The hardware environment's Dodivevav client.
    explicit CanInterface_Dodivevav(QObject *parent);
    // An explicit client.
    CanInterface_Dodivevav(Dodivevav *dodivevav, QObject *parent);
    ~CanInterface_Dodivevav() override;

    static unsigned int swap(unsigned int value);

    // Bytes waiting for the rest of their frame.
    QByteArray const &buffer() const { return m_decoder.buffer(); }

    using AbstractCanInterface::writeToCan;

public slots:
    bool openInterface(QString const &name) override;
    bool closeInterface() override;
    bool isOpen() const override;
    [[nodiscard]] bool writeToCan(CanFrame const &frame) override;

    void readFromCan(QByteArray const &data);

private:
    bool hasDodivevav(char const *context) const;

    QPointer<Dodivevav> m_pDodivevav;
    CanDodivevavStreamDecoder m_decoder;
    // Decoded frames not yet handed on; a listener that runs a nested event loop may bring the next
    // delivery before the current one is handed on completely.
    QList<CanFrame> m_pendingFrames;
};
