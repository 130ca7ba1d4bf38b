/*
 * Provides the fallback behaviour of a board controller and the backlight handling that boards
 * share. Device methods a board does not override refuse or return zero-like values, and the
 * generic setting calls go through the virtual methods, so an override takes effect there as well.
 * For the backlight, the maximum is read once at construction; setBrightness then checks the
 * request, lets the derived class convert the percentage and writes the result as decimal text.
 */
#include "AbstractHardwareController.h"

#include "LogFormatter.h"
#include "Path.h"
#include "gpio/BoardDigitalIO.h"
#include "system/SystemRoot.h"

#include <QFile>

AbstractHardwareController::AbstractHardwareController(
    QString const &brightnessFile, QString const &maxBrightnessFile, QObject *parent)
    : QObject(parent)
    , m_brightnessFile(Path::instance()->systemRoot() + brightnessFile)
{
    // A desktop without a system root has no board backlight: the computer's own files stay unread.
    if (zttools::system::SystemRoot::systemFilesReachable()) {
        // A failed read gives -1, the same value the member starts with, so setBrightness needs a
        // single test for both cases.
        m_maxBrightness = readIntFromFile(zttools::system::SystemRoot::path(maxBrightnessFile));
    } else {
        LogFormatter(LogLevel::Debug).log(Log::InputOutput)
            << Q_FUNC_INFO << "No board backlight on this platform," << maxBrightnessFile << "not read";
    }
}

// The pointer stays null unless a derived class fills it, and deleting null does nothing. A
// derived class must not delete the object itself.
AbstractHardwareController::~AbstractHardwareController() { delete m_pBoardDigitalIO; }

int AbstractHardwareController::deviceGpio(HardwareEnvironment::Output) const { return -1; }

void AbstractHardwareController::createBoardDigitalIOController() { }

bool AbstractHardwareController::setDeviceEnabled(HardwareEnvironment::Output, bool) { return false; }

bool AbstractHardwareController::setParallelCoinValidatorDeviceEnabled(bool) { return false; }

bool AbstractHardwareController::setBuzzerPeriod(int)
{
    LogFormatter(LogLevel::Debug).log(Log::InputOutput) << Q_FUNC_INFO << "BuzzerPeriod not implemented yet";
    return false;
}

bool AbstractHardwareController::setContrast(int)
{
    LogFormatter(LogLevel::Debug).log(Log::InputOutput) << Q_FUNC_INFO << "Contrast adjustment not implemented yet";
    return false;
}

bool AbstractHardwareController::setSpeakerVolume(int)
{
    LogFormatter(LogLevel::Debug).log(Log::InputOutput) << Q_FUNC_INFO << "Speaker volume adjustment unavailable";
    return false;
}

int AbstractHardwareController::speakerVolume() const
{
    LogFormatter(LogLevel::Debug).log(Log::InputOutput) << Q_FUNC_INFO << "Speaker volume reader unavailable";
    return 0;
}

std::pair<int, int> AbstractHardwareController::speakerVolumeScale() const
{
    LogFormatter(LogLevel::Debug).log(Log::InputOutput) << Q_FUNC_INFO << "Speaker volume scale unavailable";
    return { 0, 0 };
}

int AbstractHardwareController::deviceSetting(HardwareEnvironment::DeviceSetting setting) const
{
    // Speaker volume is the one setting with a reader here; 0 for any other setting is a
    // placeholder, not a measured value.
    if (setting == HardwareEnvironment::DeviceSettingSpeakerVolume)
        return speakerVolume();
    return 0;
}

std::pair<int, int> AbstractHardwareController::settingScale(HardwareEnvironment::DeviceSetting setting) const
{
    if (setting == HardwareEnvironment::DeviceSettingSpeakerVolume)
        return speakerVolumeScale();
    return { 0, 0 };
}

bool AbstractHardwareController::setDeviceSetting(HardwareEnvironment::DeviceSetting setting, int value)
{
    // There is no default branch, so compilers that check enum switches can point out a setting
    // added later; a value not listed ends in the false below.
    switch (setting) {
    case HardwareEnvironment::DeviceSettingBrightness:
        return setBrightness(value);
    case HardwareEnvironment::DeviceSettingBuzzerPeriod:
        return setBuzzerPeriod(value);
    case HardwareEnvironment::DeviceSettingContrast:
        return setContrast(value);
    case HardwareEnvironment::DeviceSettingSpeakerVolume:
        return setSpeakerVolume(value);
    }
    return false;
}

bool AbstractHardwareController::setBrightness(int percent)
{
    // Without an environment, or away from the board, the call reports success and writes nothing.
    // This comes before the range check, so even 150 returns true there.
    if (!gHardwareEnv || gHardwareEnv->platform() != HardwareEnvironment::PlatformBoard)
        return true;
    // Both ends are accepted: 0 and 100 pass, -1 and 101 are refused.
    if (percent > 100 || percent < 0) {
        LogFormatter(LogLevel::Error).log(Log::InputOutput) << Q_FUNC_INFO << "Cannot set brightness to: " << percent;
        return false;
    }
    if (m_maxBrightness == -1) {
        LogFormatter(LogLevel::Error).log(Log::InputOutput)
            << Q_FUNC_INFO << "MaxBrightness value has not been correctly initialized";
        return false;
    }
    // Reached only with a percentage from 0 to 100 and a maximum other than -1, which
    // implementations of the formula can rely on.
    int const finalValue = calculateFinalBrightness(percent);
    bool const written = writeIntToFile(m_brightnessFile, finalValue);
    if (written)
        LogFormatter(LogLevel::Debug).log(Log::InputOutput) << Q_FUNC_INFO << "value =" << finalValue;
    return written;
}

int AbstractHardwareController::readIntFromFile(QString const &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Error).log(Log::InputOutput) << Q_FUNC_INFO << "Could not read: " << path;
        return -1;
    }
    QByteArray content = file.readAll();
    file.close();
    // Text after the first NUL byte is dropped, as it would make the conversion fail: "255"
    // followed by NULs is read as 255.
    int const nul = content.indexOf('\0');
    if (nul >= 0)
        content.truncate(nul);
    // Trimming removes the line end that device files usually carry, so "255\n" gives 255.
    QString const text = QString::fromUtf8(content).trimmed();
    bool ok = false;
    // Base 10 is strict: an empty file, "0x10" or a number too large for int clears ok and leads
    // to -1. A file that really contains -1 cannot be told from a failure.
    int const value = text.toInt(&ok, 10);
    if (!ok) {
        LogFormatter(LogLevel::Error).log(Log::InputOutput).noquote()
            << Q_FUNC_INFO << "Could not parse content of"
            << QStringLiteral("\"%1\"! The following content could not be converted into number: %2").arg(path, text);
        return -1;
    }
    return value;
}

bool AbstractHardwareController::writeIntToFile(QString const &path, int value)
{
    QFile file(path);
    // Unbuffered: a value the file refuses fails in the write itself, not silently at closing.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        LogFormatter(LogLevel::Error).log(Log::InputOutput).noquote()
            << Q_FUNC_INFO << QStringLiteral(" Could not open file for writing: \"%1\"!").arg(path);
        return false;
    }
    // Digits only, without a line end: 128 is written as three bytes.
    QByteArray const text = QByteArray::number(value);
    // Comparing with the full size catches a partial write as well as the -1 of a failed one.
    if (file.write(text) != text.size()) {
        LogFormatter(LogLevel::Error).log(Log::InputOutput).noquote()
            << Q_FUNC_INFO
            << QStringLiteral(" Could not write %1 to \"%2\": %3").arg(value).arg(path, file.errorString());
        return false;
    }
    return true;
}
