#pragma once

#include <QObject>

// A plug-in of another interface.
class OtherPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.zt.tests.otherplugin")
};
