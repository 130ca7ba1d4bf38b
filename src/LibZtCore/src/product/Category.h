#pragma once

#include "ztcore_export.h"

#include <QObject>

// A group of products shown together on the customer's pages.
class ZTCORE_EXPORT Category : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};
