#include "UARTEnvironmentProvider.h"

UARTEnvironmentProvider::UARTEnvironmentProvider(QObject *parent)
    : QObject(parent)
{
}
