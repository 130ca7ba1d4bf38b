#pragma once

#include "HardwareEnvironment.h"
#include "MonitoredQThread.h"
#include "zthardware_export.h"

#include <QIODevice>
#include <QList>
#include <QObject>

class AbstractHardwareController;
class GpioListener;
class GpioReader;
class QFile;

// The computer board's general-purpose inputs and outputs through the GPIO files of the path table's GPIO
// folder. On a desktop (platform 1) the files are never touched.
class ZTHARDWARE_EXPORT BoardDigitalIO : public QObject
{
    Q_OBJECT

public:
    enum GpioEdge
    {
        GpioEdgeRising = 0,
        GpioEdgeFalling = 1,
        GpioEdgeBoth = 2,
        GpioEdgeNone = 3
    };
    Q_ENUM(GpioEdge)

    explicit BoardDigitalIO(QObject *parent = nullptr);
    ~BoardDigitalIO() override;

    virtual void init(QList<int> inputs, QList<int> outputs);

    // The controller whose deviceGpio maps device outputs to pins; not owned.
    void setHardwareController(AbstractHardwareController *controller) { m_pHardwareController = controller; }
    AbstractHardwareController *hardwareController() const { return m_pHardwareController; }
    QList<int> inputPins() const { return m_inputs; }
    QList<int> outputPins() const { return m_outputs; }

    void start();
    void configureDigitalOutputs();
    void configureDigitalInputs();

    bool enableGpio(int pin);
    bool disableGpio(int pin);
    bool setGpioDirection(int pin, bool input);
    bool setGpioEdge(int pin, GpioEdge edge);
    bool setGpioValue(int pin, bool value);
    int gpioValue(int pin);
    bool openGpioFile(int pin, char const *name, QFile *file, QIODevice::OpenMode mode);

    // Polling hooks of the inputs; nothing to do in this system.
    void updateGenericGpioState();
    void setGpioPollTimeout(int milliseconds);

public slots:
    bool setDigitalOutputState(HardwareEnvironment::Output output, bool value);

signals:
    void coinInserted(int line);
    void buttonPressed(int buttonId);
    void buttonLongPressed(int buttonId);
    void gpioRising(int buttonId);
    void gpioFalling(int buttonId);

private:
    [[nodiscard]] bool writeExportFile(char const *name, int pin, char const *failure);
    [[nodiscard]] bool writePinFile(int pin, char const *name, QByteArray const &text);

    monitored_threads::MonitoredQThread m_receptionThread;
    AbstractHardwareController *m_pHardwareController = nullptr;
    GpioReader *m_pReader;
    GpioListener *m_pListener;
    QList<int> m_inputs;
    QList<int> m_outputs;
};
