/*
 * Declares a leaf of the menu tree whose loading and saving are steered by flags and signals.
 * Loading is a chain of three flags: keepPageLoaded permits it, loadPage requests the content and
 * pageLoaded reports that it exists. Of these QML can write only pageLoaded. Selecting the page
 * starts the chain through onSelectedChanged(), directly or by way of the delay timer.
 */
#pragma once

#include "menu/MenuItem.h"
#include "menu/PageLock.h"
#include "ztgui_export.h"

class QTimer;

// A screen of the technician menu. Holds the save, discard, save-as and go-back state and the lock, and
// creates its heavy content only while the tree keeps it among the recently visited pages.
class ZTGUI_EXPORT MenuPage : public MenuItem
{
    Q_OBJECT
    Q_PROPERTY(
        bool waitMessageEnabled READ waitMessageEnabled WRITE setWaitMessageEnabled NOTIFY waitMessageEnabledChanged)
    Q_PROPERTY(bool pageModified READ pageModified WRITE setPageModified NOTIFY pageModifiedChanged)
    Q_PROPERTY(
        bool saveDiscardVisible READ saveDiscardVisible WRITE setSaveDiscardVisible NOTIFY saveDiscardVisibleChanged)
    Q_PROPERTY(bool keepPageLoaded READ keepPageLoaded NOTIFY keepPageLoadedChanged)
    Q_PROPERTY(bool loadPage READ loadPage NOTIFY loadPageChanged)
    Q_PROPERTY(bool pageLoaded READ pageLoaded WRITE setPageLoaded NOTIFY pageLoadedChanged)
    Q_PROPERTY(bool isSaveAsVisible READ isSaveAsVisible WRITE setIsSaveAsVisible NOTIFY isSaveAsVisibleChanged)
    Q_PROPERTY(bool isGoBackVisible READ isGoBackVisible WRITE setIsGoBackVisible NOTIFY isGoBackVisibleChanged)
    Q_PROPERTY(bool isGoBackEnabled READ isGoBackEnabled WRITE setIsGoBackEnabled NOTIFY isGoBackEnabledChanged)
    Q_PROPERTY(bool isSaveEnabled READ isSaveEnabled WRITE setIsSaveEnabled NOTIFY isSaveEnabledChanged)
    Q_PROPERTY(bool quitModifiedAllowed READ quitModifiedAllowed WRITE setQuitModifiedAllowed NOTIFY
            quitModifiedAllowedChanged)
    Q_PROPERTY(PageLock pageLock READ pageLock WRITE setPageLock NOTIFY pageLockChanged)

public:
    // What the timer can run: DelayedShowContent calls showContent(), the other two emit save()
    // and discard().
    enum DelayedAction
    {
        DelayedShowContent = 0,
        DelayedSave = 1,
        DelayedDiscard = 2
    };
    Q_ENUM(DelayedAction)

    explicit MenuPage(QQuickItem *parent = nullptr);

    // Keeps its last value after the action has run, so it tells something only while
    // isDelayTimerRunning() is true.
    DelayedAction pendingAction() const { return m_pendingAction; }
    bool isDelayTimerRunning() const;

    bool waitMessageEnabled() const { return m_waitMessageEnabled; }
    bool pageModified() const { return m_pageModified; }
    void setPageModified(bool modified);
    [[nodiscard]] bool saveDiscardVisible() const { return m_saveDiscardVisible; }
    void setSaveDiscardVisible(bool visible);
    // True while the page is in the tree's list of visited pages. It is permission to load, not
    // proof that content exists.
    bool keepPageLoaded() const { return m_keepPageLoaded; }
    // Only the tree's list of loaded pages calls it.
    void setKeepPageLoaded(bool keep);
    // The request to the QML loader. It falls as soon as the page is no longer kept.
    bool loadPage() const { return m_loadPage; }
    void setLoadPage(bool load);
    // Written from QML. While it is false, selecting the page always goes through the delay timer.
    bool pageLoaded() const { return m_pageLoaded; }
    void setPageLoaded(bool loaded);
    bool isSaveAsVisible() const { return m_isSaveAsVisible; }
    void setIsSaveAsVisible(bool visible);
    bool isGoBackVisible() const { return m_isGoBackVisible; }
    void setIsGoBackVisible(bool visible);
    bool isGoBackEnabled() const { return m_isGoBackEnabled; }
    void setIsGoBackEnabled(bool enabled);
    bool isSaveEnabled() const { return m_isSaveEnabled; }
    void setIsSaveEnabled(bool enabled);
    bool quitModifiedAllowed() const { return m_quitModifiedAllowed; }
    PageLock pageLock() const { return m_pageLock; }

    bool isMenuPage() const override { return true; }
    void goTo(QList<int> path) override;
    void goTo(MenuItem *item) override;

    // Requests the content if the page is kept and then emits showPageContent(), also when the
    // content is loaded already.
    void showContent();
    // Queues one action. A second call before the timeout runs the first action immediately and
    // starts the delay anew.
    void delayAction(MenuPage::DelayedAction action);
    // Runs the given action right away and leaves the timer and pendingAction() as they are.
    void runDelayedAction(MenuPage::DelayedAction action);

public slots:
    // Returns false, without informing the parents, when the base class call returns false.
    bool setUserAccess(int currentUser, int targetUserID, bool isAccess);
    void setWaitMessageEnabled(bool enabled);
    void setQuitModifiedAllowed(bool allowed);
    void setPageLock(PageLock pageLock);

signals:
    void waitMessageEnabledChanged();
    void pageModifiedChanged();
    void saveDiscardVisibleChanged();
    void keepPageLoadedChanged();
    void loadPageChanged();
    void pageLoadedChanged();
    void isSaveAsVisibleChanged();
    void isGoBackVisibleChanged();
    void isGoBackEnabledChanged();
    void isSaveEnabledChanged();
    void quitModifiedAllowedChanged(bool quitModifiedAllowed);
    void pageLockChanged();
    void showWaitMessage();
    void showPageContent();
    // After delayAction(DelayedSave) this comes with the timeout, or sooner if the selection
    // changes first. Handlers must not count on the page still being selected.
    void save();
    void discard();
    void saveAs();
    void goBack();

protected:
    void onSelectedChanged(bool selected) override;

private slots:
    void onDelayedAction();

private:
    // Runs the waiting action at once, if any, and stops the timer.
    void flushDelayedAction();

    // The initial value is a placeholder; nothing waits until delayAction() starts the timer.
    DelayedAction m_pendingAction = DelayedShowContent;
    bool m_waitMessageEnabled = false;
    bool m_pageModified = false;
    bool m_saveDiscardVisible = true;
    bool m_keepPageLoaded = false;
    bool m_loadPage = false;
    bool m_pageLoaded = false;
    // Created in the constructor as a child object of the page, so it is never null and is deleted
    // with the page.
    QTimer *m_pDelayTimer;
    bool m_isSaveAsVisible = false;
    bool m_isGoBackVisible = false;
    bool m_isGoBackEnabled = true;
    bool m_isSaveEnabled = true;
    bool m_quitModifiedAllowed = false;
    PageLock m_pageLock;
};
