#include "machine/Maintenance.h"

Maintenance::Maintenance(QObject *parent)
    : QObject(parent)
{
}
