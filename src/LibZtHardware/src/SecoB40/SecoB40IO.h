#pragma once

#include "gpio/BoardDigitalIO.h"
#include "zthardware_export.h"

// GPIO controller of the SECO B40 computer board.
class ZTHARDWARE_EXPORT SecoB40IO : public BoardDigitalIO
{
    Q_OBJECT

public:
    explicit SecoB40IO(QObject *parent = nullptr);

    void init(QList<int> inputs, QList<int> outputs) override;
};
