#pragma once

#include "guimodule/GuiModule.h"
#include "machine/Maintenance.h"
#include "ztgui_export.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class ServiceMenuTree;

// Screen module of the technician menu: asks every registered menu tree whether the menu may be left, shows
// the save and discard toasts of the technician pages and serves the help pages.
class ZTGUI_EXPORT ServiceMenuModule : public GuiModule
{
    Q_OBJECT
    Q_PROPERTY(Maintenance *maintenance READ maintenance CONSTANT)
    Q_PROPERTY(bool isIgnoreInactivityTimer READ isIgnoreInactivityTimer WRITE setIsIgnoreInactivityTimer NOTIFY
            isIgnoreInactivityTimerChanged)
    Q_PROPERTY(QString html READ html NOTIFY htmlChanged)
    Q_PROPERTY(bool statusBarVisible READ statusBarVisible WRITE setStatusBarVisible NOTIFY statusBarVisibleChanged)
    Q_PROPERTY(bool quitAppAvailable READ quitAppAvailable CONSTANT)

public:
    // The technician pages that sit behind a password of their own.
    enum PagePassword
    {
        TouchSimulatorPassword,
        SimulatorScriptsPassword,
        TranslationFilesPassword
    };
    Q_ENUM(PagePassword)

    // The help folder's setting, below the system root.
    static QString const HelpFolderSetting;
    static QString const DefaultHelpFolder;

    explicit ServiceMenuModule(QObject *parent = nullptr);
    ~ServiceMenuModule() override;

    Maintenance *maintenance() const { return m_pMaintenance.get(); }
    // Hiding a visible module first tells the machine that the menu was left.
    void setVisible(bool visible) override;

    bool isIgnoreInactivityTimer() const { return m_isIgnoreInactivityTimer; }
    QString html() const { return m_html; }
    QString helpFolder() const { return m_helpFolder; }
    bool statusBarVisible() const { return m_statusBarVisible; }
    bool quitAppAvailable() const { return m_quitAppAvailable; }

    // A tree registered twice is listed twice; unregistering removes every listing.
    void registerMenuTree(ServiceMenuTree *tree);
    void unregisterMenuTree(ServiceMenuTree *tree);

    // Whether the typed text is the page's password; an empty text or an unknown page never matches. The
    // comparison takes the same time wherever the texts differ.
    Q_INVOKABLE bool checkPagePassword(int page, QString const &typed) const;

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
    std::unique_ptr<Maintenance> const m_pMaintenance { std::make_unique<Maintenance>() };
    bool m_isIgnoreInactivityTimer = false;
    QString m_html;
    QString m_helpFolder;
    bool m_statusBarVisible = true;
    bool m_quitAppAvailable = true;
    QList<QPointer<ServiceMenuTree>> m_menuTrees;
};
