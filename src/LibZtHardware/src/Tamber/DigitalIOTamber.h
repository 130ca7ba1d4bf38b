#pragma once

#include "gpio/BoardDigitalIO.h"
#include "zthardware_export.h"

// GPIO controller of the Tamber model's board.
class ZTHARDWARE_EXPORT DigitalIOTamber : public BoardDigitalIO
{
    Q_OBJECT

public:
    explicit DigitalIOTamber(QObject *parent = nullptr);

    void init(QList<int> inputs, QList<int> outputs) override;

public slots:
    void setEnableParallelCoinDevice(bool enabled);
};
