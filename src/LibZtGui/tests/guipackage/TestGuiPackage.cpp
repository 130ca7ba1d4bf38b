/*
 * Answers the package interface with values fixed at build time and leaves traces of its start in
 * the QML context.
 */
#include "TestGuiPackage.h"

#include <QQmlContext>

QString TestGuiPackage::name() const { return QStringLiteral(ZT_PACKAGE_NAME); }

QString TestGuiPackage::description() const { return QStringLiteral(ZT_PACKAGE_NAME " for the tests"); }

QUrl TestGuiPackage::mainUrl() const { return QUrl(QStringLiteral("qrc:/" ZT_PACKAGE_FOLDER "/Main.qml")); }

quint64 TestGuiPackage::guiCustomizationEncryptionKey() const { return ZT_PACKAGE_KEY; }

void TestGuiPackage::start()
{
    if (!context)
        return;
    context->setContextProperty(QStringLiteral("startedGuiPackage"), name());
    // A property not yet set reads as 0, so the first start stores 1 and the second, in the same
    // context, 2.
    context->setContextProperty(
        QStringLiteral("guiPackageStarts"), context->contextProperty(QStringLiteral("guiPackageStarts")).toInt() + 1);
}
