/*
 * Simulates a distance sensor from two text files, one for the distance and one for the carrier
 * position. The base class's loop calls readRawValuesFromDevice(), which returns the distance and,
 * after a valid one, also applies the carrier file. Without a readable distance file polling is
 * switched off and values can only come in through the inherited slots.
 */
#include "cupsensor/SimulatedCupSensor.h"

#include "Log.h"
#include "LogFormatter.h"
#include "envvar/EnvVars.h"

#include <QMutexLocker>
#include <QRegularExpression>

namespace {

// The blank- or tab-separated parts of the first line of a file read from its start; empty when the file
// has no line.
QStringList firstLineParts(QFile &file, bool &hasLine)
{
    hasLine = false;
    if (!file.seek(0))
        return {};
    QByteArray const line = file.readLine();
    if (line.isEmpty())
        return {};
    // Tells a blank line from an empty file: a lone line break sets hasLine but yields no parts,
    // while " 65 12" yields "65" and "12".
    hasLine = true;
    static QRegularExpression const separators(QStringLiteral("[\t ]+"));
    return QString::fromLatin1(line).trimmed().split(separators, Qt::SkipEmptyParts);
}

} // namespace

SimulatedCupSensor::SimulatedCupSensor(QObject *parent)
    : AbstractCupSensor(parent, CupSensorTypeSimulated, true)
{
    m_loopIntervalMs = 1000;
    QString const path = zttools::envvar::EnvVars::CupSensorSimulationFilePath();
    if (path.isNull()) {
        m_hasPollingLoop = false;
        LogFormatter(LogLevel::Info).log(Log::Hardware) << "Will simulate cup sensor from UI";
    } else {
        // Read only: the simulation files belong to whoever writes them.
        m_valuesFile.setFileName(path);
        LogFormatter(LogLevel::Info).log(Log::Hardware) << "Will simulate cup sensor from file" << path;
        // Unbuffered, so that each pass sees what another program has written since, not an old
        // buffer.
        if (!m_valuesFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << ": Failed opening simulation file !";
            // startMeasureLoop() now returns true without starting a task. A missing carrier file,
            // by contrast, leaves polling on.
            m_hasPollingLoop = false;
        }
        m_carrierFile.setFileName(path + QStringLiteral(".cc"));
        LogFormatter(LogLevel::Info).log(Log::Hardware)
            << "Will simulate cup sensor carrier from file" << m_carrierFile.fileName();
        if (!m_carrierFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            LogFormatter(LogLevel::Info).log(Log::Hardware)
                << Q_FUNC_INFO << ": Failed opening cup carrier simulation file !";
    }
    // Above the largest limit, 70, so no cup is present at any sensibility until a value arrives.
    storeRawValue(80);
}

SimulatedCupSensor::~SimulatedCupSensor()
{
    // The loop reads the files: it ends before they go.
    stopMeasureLoop();
    m_valuesFile.close();
    m_carrierFile.close();
}

int SimulatedCupSensor::thresholdValue() const
{
    // Higher sensibility detects a cup from farther away: 60 mm counts only at the high level.
    switch (sensibility()) {
    case SensibilityHigh:
        return 70;
    case SensibilityMedium:
        return 50;
    case SensibilityLow:
        return 30;
    }
    return 50;
}

bool SimulatedCupSensor::isCupPresent() const
{
    // thresholdValue() locks the same mutex again through sensibility(), which works only because
    // it is recursive.
    QMutexLocker locker(&m_mutex);
    return m_rawValue <= thresholdValue();
}

QString SimulatedCupSensor::channelName() const { return QStringLiteral("Sim cs"); }

QString SimulatedCupSensor::valueString() const { return QStringLiteral("Distance: %1 mm").arg(rawValue()); }

QString SimulatedCupSensor::rawValueString() const { return QStringLiteral("Read value: %1").arg(rawValue()); }

quint16 SimulatedCupSensor::readRawValuesFromDevice(bool &error)
{
    // The loop emits the returned value even after an error, so a failed read repeats the last
    // value and leaves presence as it was.
    quint16 const fallback = rawValue();
    bool hasLine = false;
    QStringList const parts = firstLineParts(m_valuesFile, hasLine);
    if (!hasLine) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << ": Failed reading data from file !";
        error = true;
        return fallback;
    }
    if (parts.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << ": Not enough data in file !";
        error = true;
        return fallback;
    }
    bool ok = false;
    int const value = parts.first().toInt(&ok, 10);
    if (!ok) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << ": Failed converting string to int !";
        error = true;
        return fallback;
    }
    error = false;
    // The distance just read is not stored yet, so the cup check in this call uses the previous
    // one.
    updateCupCarrierPositionFromFile();
    return static_cast<quint16>(value);
}

void SimulatedCupSensor::updateCupCarrierPositionFromFile()
{
    if (!m_carrierFile.isOpen())
        return;
    bool hasLine = false;
    QStringList const parts = firstLineParts(m_carrierFile, hasLine);
    if (parts.isEmpty())
        return;
    // Text that is no number converts to 0 and so means "not home".
    bool const home = parts.first().toInt(nullptr, 10) != 0;
    if (!home || isCupCarrierPositionHome()) {
        onIsCupCarrierPositionHomeChangedFromProtocol(home);
        return;
    }
    // Only the move to home waits for the cup to go; the file is read again on the next pass,
    // which retries it. The argument must stay false: during a forced update, true would read the
    // device again from within this read, without end.
    if (isAnyCupPresent(false)) {
        LogFormatter(LogLevel::Info).log(Log::Hardware) << "A cup is present, not setting cup carrier position to home";
        return;
    }
    setIsCupCarrierPositionHome(true);
}
