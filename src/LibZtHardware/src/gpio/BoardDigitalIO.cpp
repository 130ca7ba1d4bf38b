#include "gpio/BoardDigitalIO.h"

#include "AbstractHardwareController.h"
#include "LogFormatter.h"
#include "Path.h"
#include "ZtAssert.h"
#include "gpio/GpioListener.h"
#include "gpio/GpioReader.h"

#include <QFile>

namespace {

bool onDesktop() { return !gHardwareEnv || gHardwareEnv->platform() == HardwareEnvironment::PlatformDesktop; }

// GPIO files are opened unbuffered: the kernel refuses a value (a pin exported twice, for one) in the write
// itself, which a buffer would hide until the file is closed.
[[nodiscard]] bool writeWhole(QFile &file, QByteArray const &text, char const *caller)
{
    if (file.write(text) == text.size())
        return true;
    LogFormatter(LogLevel::Error).log(Log::InputOutput)
        << caller << "Failed to write" << QString::fromLatin1(text) << "to" << file.fileName() << file.errorString();
    return false;
}

} // namespace

BoardDigitalIO::BoardDigitalIO(QObject *parent)
    : QObject(parent)
    , m_receptionThread(QStringLiteral("GpioReader"), monitored_threads::MonitoredQThread::AutoTickOn)
    , m_pReader(new GpioReader())
    , m_pListener(new GpioListener())
{
}

BoardDigitalIO::~BoardDigitalIO()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << "Waiting for GPIO reception thread";
    m_receptionThread.quit();
    m_receptionThread.wait();
    delete m_pListener;
    delete m_pReader;
}

void BoardDigitalIO::init(QList<int> inputs, QList<int> outputs)
{
    m_inputs = inputs;
    m_outputs = outputs;
}

void BoardDigitalIO::start()
{
    LogFormatter(LogLevel::Debug).log(Log::InputOutput) << Q_FUNC_INFO << "Started GPIO reception thread";
    m_receptionThread.start(QThread::InheritPriority);
}

void BoardDigitalIO::configureDigitalOutputs()
{
    LogFormatter(LogLevel::Debug).log(Log::InputOutput) << Q_FUNC_INFO;
    if (onDesktop())
        return;
    for (int const pin : qAsConst(m_outputs)) {
        enableGpio(pin);
        setGpioDirection(pin, false);
    }
}

void BoardDigitalIO::configureDigitalInputs()
{
    LogFormatter(LogLevel::Debug).log(Log::InputOutput) << Q_FUNC_INFO;
    if (onDesktop())
        return;
    for (int const pin : qAsConst(m_inputs)) {
        enableGpio(pin);
        setGpioDirection(pin, true);
        setGpioEdge(pin, GpioEdgeBoth);
    }
}

bool BoardDigitalIO::writeExportFile(char const *name, int pin, char const *failure)
{
    QFile file(Path::instance()->gpioPath() + QLatin1String(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        printAssertMsg("", QString::fromLatin1(failure).arg(file.fileName()), __FILE__, __LINE__);
        return false;
    }
    return writeWhole(file, QByteArray::number(pin), Q_FUNC_INFO);
}

bool BoardDigitalIO::enableGpio(int pin)
{
    return writeExportFile("export", pin, "Failed to open GPIO export file '%1'");
}

bool BoardDigitalIO::disableGpio(int pin)
{
    return writeExportFile("unexport", pin, "Failed to open GPIO unexport file '%1'");
}

bool BoardDigitalIO::writePinFile(int pin, char const *name, QByteArray const &text)
{
    QFile file;
    if (!openGpioFile(pin, name, &file, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (text.isEmpty())
        return false;
    return writeWhole(file, text, Q_FUNC_INFO);
}

bool BoardDigitalIO::setGpioDirection(int pin, bool input)
{
    return writePinFile(pin, "direction", input ? QByteArrayLiteral("in") : QByteArrayLiteral("out"));
}

bool BoardDigitalIO::setGpioEdge(int pin, GpioEdge edge)
{
    QByteArray text;
    switch (edge) {
    case GpioEdgeRising:
        text = QByteArrayLiteral("rising");
        break;
    case GpioEdgeFalling:
        text = QByteArrayLiteral("falling");
        break;
    case GpioEdgeBoth:
        text = QByteArrayLiteral("both");
        break;
    case GpioEdgeNone:
        text = QByteArrayLiteral("none");
        break;
    }
    return writePinFile(pin, "edge", text);
}

bool BoardDigitalIO::setGpioValue(int pin, bool value)
{
    return writePinFile(pin, "value", value ? QByteArrayLiteral("1") : QByteArrayLiteral("0"));
}

int BoardDigitalIO::gpioValue(int pin)
{
    QFile file(Path::instance()->gpioPath() + QStringLiteral("gpio%1/value").arg(pin));
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Error).log(Log::InputOutput)
            << Q_FUNC_INFO << "Failed to open GPIO file" << file.fileName() << "for GPIO" << pin;
        return -1;
    }
    int const value = QString::fromUtf8(file.readAll()).simplified().toInt(nullptr, 10);
    file.close();
    return value;
}

bool BoardDigitalIO::openGpioFile(int pin, char const *name, QFile *file, QIODevice::OpenMode mode)
{
    if (!file) {
        printAssertMsg("gpioFile", "Null GPIO QFile", __FILE__, __LINE__);
        return false;
    }
    file->setFileName(Path::instance()->gpioPath() + QStringLiteral("gpio%1/%2").arg(pin).arg(QLatin1String(name)));
    if (!file->open(mode)) {
        printAssertMsg("", QStringLiteral("Failed to open file '%1'").arg(file->fileName()), __FILE__, __LINE__);
        return false;
    }
    return true;
}

void BoardDigitalIO::updateGenericGpioState() { }

void BoardDigitalIO::setGpioPollTimeout(int) { }

bool BoardDigitalIO::setDigitalOutputState(HardwareEnvironment::Output output, bool value)
{
    int const pin = m_pHardwareController ? m_pHardwareController->deviceGpio(output) : -1;
    if (pin >= 0) {
        if (onDesktop())
            return true;
        return setGpioValue(pin, value);
    }
    LogFormatter(LogLevel::Warning).log(Log::InputOutput)
        << Q_FUNC_INFO << "Device" << int(output) << "is not known on current hardware";
    return false;
}
