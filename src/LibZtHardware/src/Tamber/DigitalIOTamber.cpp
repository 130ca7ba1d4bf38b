#include "Tamber/DigitalIOTamber.h"

#include "LogFormatter.h"

DigitalIOTamber::DigitalIOTamber(QObject *parent)
    : BoardDigitalIO(parent)
{
}

void DigitalIOTamber::init(QList<int> inputs, QList<int> outputs) { BoardDigitalIO::init(inputs, outputs); }

void DigitalIOTamber::setEnableParallelCoinDevice(bool)
{
    LogFormatter(LogLevel::Info).log(Log::Hardware) << Q_FUNC_INFO << "Doing nothing";
}
