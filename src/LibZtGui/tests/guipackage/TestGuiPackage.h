#pragma once

#include "guipackage/GuiPackageInterface.h"

#include <QObject>

// The package of the tests; name, key and resource folder come from the build (ZT_PACKAGE_NAME,
// ZT_PACKAGE_KEY, ZT_PACKAGE_FOLDER).
class TestGuiPackage : public QObject, public GuiPackageInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID GuiPackageInterface_iid)
    Q_INTERFACES(GuiPackageInterface)

public:
    QString name() const override;
    QString description() const override;
    QUrl mainUrl() const override;
    quint64 guiCustomizationEncryptionKey() const override;
    // Leaves its name as "startedGuiPackage" and the number of starts as "guiPackageStarts" in the context.
    void start() override;
};
