#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <QtPlugin>

class QQmlContext;

// What a GUI package plug-in's root object offers the package manager. The plug-in system owns the root
// object and deletes it when the library is unloaded, hence no virtual destructor.
class GuiPackageInterface
{
public:
    // The engine's root context, set by the manager just before start().
    QQmlContext *context = nullptr;

    virtual QString name() const = 0;
    virtual QString description() const = 0;
    // Address of the package's main QML file.
    virtual QUrl mainUrl() const = 0;
    // Key of the package's customisation files.
    virtual quint64 guiCustomizationEncryptionKey() const { return 0; }
    virtual void start() { }

protected:
    ~GuiPackageInterface() = default;
};

#define GuiPackageInterface_iid "com.zt.guipackageinterface"

Q_DECLARE_INTERFACE(GuiPackageInterface, GuiPackageInterface_iid)
