/*
 * Defines the virtual destructor through which implementations can be deleted by interface
 * pointer.
 */
#include "devices/AbstractMachineInterface.h"

AbstractMachineInterface::~AbstractMachineInterface() = default;
