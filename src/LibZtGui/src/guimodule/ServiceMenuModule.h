#pragma once

#include "guimodule/GuiModule.h"
#include "ztgui_export.h"

#include <QList>
#include <QPointer>
#include <QString>

class ServiceMenuTree;

// Screen module of the technician menu: asks every registered menu tree whether the menu may be left, shows
// the save and discard toasts of the technician pages and serves the help pages.
class ZTGUI_EXPORT ServiceMenuModule : public GuiModule
{
    Q_OBJECT
    Q_PROPERTY(bool isIgnoreInactivityTimer READ isIgnoreInactivityTimer WRITE setIsIgnoreInactivityTimer NOTIFY
            isIgnoreInactivityTimerChanged)
    Q_PROPERTY(QString html READ html NOTIFY htmlChanged)
    Q_PROPERTY(bool statusBarVisible READ statusBarVisible WRITE setStatusBarVisible NOTIFY statusBarVisibleChanged)
    Q_PROPERTY(bool quitAppAvailable READ quitAppAvailable CONSTANT)

public:
    // The help folder's setting, below the system root.
    static QString const HelpFolderSetting;
    static QString const DefaultHelpFolder;

    explicit ServiceMenuModule(QObject *parent = nullptr);
    ~ServiceMenuModule() override;

    bool isIgnoreInactivityTimer() const { return m_isIgnoreInactivityTimer; }
    QString html() const { return m_html; }
    QString helpFolder() const { return m_helpFolder; }
    bool statusBarVisible() const { return m_statusBarVisible; }
    bool quitAppAvailable() const { return m_quitAppAvailable; }

    // A tree registered twice is listed twice; unregistering removes every listing.
    void registerMenuTree(ServiceMenuTree *tree);
    void unregisterMenuTree(ServiceMenuTree *tree);

public slots:
    void setIsIgnoreInactivityTimer(bool arg);
    void setStatusBarVisible(bool arg);
    bool canExit();
    void exit(bool authorised);
    void exit() { exit(true); }
    void displaySaveToast(bool success);
    void displaySaveToast() { displaySaveToast(true); }
    void displayDiscardToast(bool success);
    void displayDiscardToast() { displayDiscardToast(true); }
    // A page of the help folder; paths that leave the folder are refused.
    void navigateToPage(QString const &filePath);

signals:
    void isIgnoreInactivityTimerChanged(bool arg);
    void htmlChanged();
    void statusBarVisibleChanged();
    void exited();

private:
    bool m_isIgnoreInactivityTimer = false;
    QString m_html;
    QString m_helpFolder;
    bool m_statusBarVisible = true;
    bool m_quitAppAvailable = true;
    QList<QPointer<ServiceMenuTree>> m_menuTrees;
};
