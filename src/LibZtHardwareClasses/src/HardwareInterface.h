#pragma once

// Kinds of byte interface, as returned by AbstractHardwareInterface::interfaceType().
namespace HardwareInterface {

enum Type
{
    TypeBoardSerial = 0, // the payment line on the board's serial device
    TypeInProcessSimulator = 1,
    TypeI2C = 2,
    TypeTcpSimulator = 4,
    TypeRemoteSelection = 5,
    TypeUart = 6
};

} // namespace HardwareInterface
