#pragma once

#include <QQmlExtensionPlugin>
#include <QString>

// The technician menu's pages and components, carried in the plug-in's resource collection and registered as
// the composite types of the module the engine imports.
class ServiceMenuPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QQmlExtensionInterface")

public:
    void registerTypes(char const *uri) override;
    void initializeEngine(QQmlEngine *engine, char const *uri) override;
    // The root address of the collection.
    QString fileLocation() const { return QStringLiteral("qrc:/Zt/ServiceMenu"); }
};
