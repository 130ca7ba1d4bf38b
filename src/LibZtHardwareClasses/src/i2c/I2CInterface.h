#pragma once

#include "AbstractHardwareInterface.h"
#include "zthardwareclasses_export.h"

#include <QMutex>

// Byte interface of one I2C device. The desktop build touches no device: open, close and isOpen succeed, and a
// started reception loop returns at once without a signal, so the interface counts as receiving until stopped.
class ZTHARDWARECLASSES_EXPORT I2CInterface : public AbstractHardwareInterface
{
    Q_OBJECT

public:
    I2CInterface(QString name, QString dumpFileName, LogModule module,
        RotatingLogFileConfiguration const &configuration, QObject *parent);
    ~I2CInterface() override;

    int interfaceType() const override;
    bool open(QString const &path) override;
    bool close() override;
    bool isOpen() override;
    void clearIncomingData() override;

    QString const &path() const { return m_path; }

private slots:
    void pollingLoop() override;

private:
    QMutex m_mutex; // serialises use of the device
    QString m_path;
    int m_fd = -1;
};
