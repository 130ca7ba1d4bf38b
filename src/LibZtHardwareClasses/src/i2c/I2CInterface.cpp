#include "i2c/I2CInterface.h"

I2CInterface::I2CInterface(QString name, QString dumpFileName, LogModule module,
    RotatingLogFileConfiguration const &configuration, QObject *parent)
    : AbstractHardwareInterface(std::move(name), std::move(dumpFileName), std::move(module), configuration, parent)
{
}

I2CInterface::~I2CInterface() { stopReceptionForDestruction(); }

int I2CInterface::interfaceType() const { return HardwareInterface::TypeI2C; }

#ifdef PLATFORM_BOARD
#error "The board build of I2CInterface is not part of this source tree"
#else

bool I2CInterface::open(QString const &) { return true; }

bool I2CInterface::close() { return true; }

bool I2CInterface::isOpen() { return true; }

void I2CInterface::clearIncomingData() { }

void I2CInterface::pollingLoop() { }

#endif
