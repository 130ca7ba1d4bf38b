#include "usermanual/UserManual.h"

UserManual::UserManual(QObject *parent)
    : QObject(parent)
{
}

UserManual::~UserManual() = default;
