#pragma once

#include "ztgui_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <memory>
#include <vector>

class GuiPackageInfo;
class GuiPackageInterface;
class QFileInfo;
class QPluginLoader;

// Lists the GUI package plug-ins of the GUI-packages folder, loads the selected one for the root QML file
// and stores the technician's choice in the configuration.
//
// A package that was current stays loaded until the manager goes, since QML built from its resources and
// code may still live in the engine: the manager must be destroyed after the QML engine.
class ZTGUI_EXPORT GuiPackageManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString packageName READ packageName NOTIFY currentPackageChanged)
    Q_PROPERTY(QUrl packageQmlPath READ packageQmlPath NOTIFY currentPackageChanged)
    Q_PROPERTY(bool specificCustomer1GuiPackage READ specificCustomer1GuiPackage NOTIFY currentPackageChanged)
    Q_PROPERTY(QQmlListProperty<GuiPackageInfo> packagesList READ packagesList NOTIFY packagesChanged)

public:
    explicit GuiPackageManager(QObject *parent = nullptr);
    ~GuiPackageManager() override;

    // Empty, or an empty address, without a current package.
    QString packageName() const;
    QUrl packageQmlPath() const;
    bool specificCustomer1GuiPackage() const;
    QQmlListProperty<GuiPackageInfo> packagesList();
    QList<GuiPackageInfo *> packages() const { return m_packages; }
    // The name given to the last successful select(), without the platform's prefix and suffix.
    QString currentName() const { return m_currentName; }

    // 0 without a current package.
    quint64 packageGuiCustomizationEncryptionKey() const;

public slots:
    // False when the folder does not exist; the list is empty then.
    bool updatePackagesList();
    // Loads the package (a name with or without the platform's "lib" prefix and library suffix) and makes it
    // current. On failure the current package stays and false is returned.
    bool select(QString packageName);
    // Selects the listed package at the index; false when the index is outside the list or select() failed.
    bool selectIndex(int index);
    // Stores the current name in the current configuration's general settings; false without a
    // configuration or when they could not be saved.
    [[nodiscard]] bool save();

signals:
    void currentPackageChanged();
    void packagesChanged();
    void guiCustomizationEncryptionKeyChanged(quint64 key);

private:
    static QString normalizedName(QString name);
    static QString fileNameOf(QString const &normalizedName);
    // A file the plug-in loader may be pointed at: a regular file inside the packages folder once links are
    // resolved, not writable by others.
    static bool isLoadableFile(QFileInfo const &file, QString const &canonicalFolder);

    std::unique_ptr<QPluginLoader> m_loader;
    GuiPackageInterface *m_pCurrentPackage = nullptr;
    QString m_currentName;
    QList<GuiPackageInfo *> m_packages;
    // Packages that were current before: unloaded with the manager only.
    std::vector<std::unique_ptr<QPluginLoader>> m_previousLoaders;
};
