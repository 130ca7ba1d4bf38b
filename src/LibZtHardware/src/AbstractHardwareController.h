#pragma once

#include "HardwareEnvironment.h"
#include "zthardware_export.h"

#include <QObject>
#include <QString>

#include <utility>

class BoardDigitalIO;

// Model-specific access to the computer board's own devices: display backlight and contrast, buzzer,
// speaker volume, and the device outputs and buttons on the board's GPIOs. A concrete controller supplies
// its board's backlight formula and the devices it really has.
class ZTHARDWARE_EXPORT AbstractHardwareController : public QObject
{
    Q_OBJECT

public:
    // The device files are taken below the path table's system root.
    AbstractHardwareController(
        QString const &brightnessFile, QString const &maxBrightnessFile, QObject *parent = nullptr);
    ~AbstractHardwareController() override;

    virtual int deviceGpio(HardwareEnvironment::Output output) const;
    virtual void createBoardDigitalIOController();
    virtual bool setDeviceEnabled(HardwareEnvironment::Output output, bool enabled);
    virtual bool setParallelCoinValidatorDeviceEnabled(bool enabled);
    virtual int calculateFinalBrightness(int percent) const = 0;
    virtual bool setBuzzerPeriod(int period);
    virtual bool setContrast(int contrast);
    virtual bool setSpeakerVolume(int volume);
    virtual int speakerVolume() const;
    virtual std::pair<int, int> speakerVolumeScale() const;

    int deviceSetting(HardwareEnvironment::DeviceSetting setting) const;
    std::pair<int, int> settingScale(HardwareEnvironment::DeviceSetting setting) const;
    bool setDeviceSetting(HardwareEnvironment::DeviceSetting setting, int value);

    bool setBrightness(int percent);

    BoardDigitalIO *boardDigitalIO() const { return m_pBoardDigitalIO; }
    QString brightnessFile() const { return m_brightnessFile; }
    int maxBrightness() const { return m_maxBrightness; }

    // The file's content as a decimal integer; -1 when it cannot be read or parsed.
    static int readIntFromFile(QString const &path);
    [[nodiscard]] static bool writeIntToFile(QString const &path, int value);

signals:
    void buttonPressed(int buttonId);
    void buttonLongPressed(int buttonId);
    void gpioRising(int buttonId);
    void gpioFalling(int buttonId);

protected:
    BoardDigitalIO *m_pBoardDigitalIO = nullptr; // owned

private:
    QString m_brightnessFile;
    int m_maxBrightness = -1; // -1: not read
};
