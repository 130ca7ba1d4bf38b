#pragma once

#include "physicalbuttons/PhysicalButtonId.h"
#include "zthardware_export.h"

#include <QObject>

// Platform reader of the physical buttons, run on the buttons' thread. A concrete reader reads the
// buttons in readInput() every read interval.
class ZTHARDWARE_EXPORT AbstractPhysicalButtonsReader : public QObject
{
    Q_OBJECT

public:
    AbstractPhysicalButtonsReader();
    ~AbstractPhysicalButtonsReader() override;

    // Opens the platform's button device.
    virtual bool openDevice() = 0;

    bool isReading() const { return m_reading; }
    int readInterval() const { return m_readInterval; }
    // Negative intervals are ignored.
    void setReadInterval(int milliseconds);

public slots:
    void startReading();
    virtual void readInput() = 0;

signals:
    void buttonPressed(PhysicalButtonId button);
    void buttonReleased(PhysicalButtonId button);

private:
    bool m_reading = false;
    int m_readInterval = 100;
};
