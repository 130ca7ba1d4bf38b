/*
 * Runs a page through selection, delayed loading and saving. onSelectedChanged() either shows
 * loaded content at once or queues showContent() on a single-shot timer, so that a wait message
 * can come first. Save and discard can share that timer, which holds one action at a time.
 * Whatever still waits is run, not dropped, when another action or a change of selection arrives.
 */
#include "menu/MenuPage.h"

#include "menu/MenuNode.h"

#include "LogFormatter.h"

#include <QTimer>

namespace {

// Milliseconds between delayAction() and the run of its action, unless something triggers it
// earlier.
int const s_delayMs = 10;

} // namespace

MenuPage::MenuPage(QQuickItem *parent)
    : MenuItem(parent)
    , m_pDelayTimer(new QTimer(this))
{
    m_pDelayTimer->setSingleShot(true);
    m_pDelayTimer->setInterval(s_delayMs);
    connect(m_pDelayTimer, &QTimer::timeout, this, &MenuPage::onDelayedAction);
}

bool MenuPage::isDelayTimerRunning() const { return m_pDelayTimer->isActive(); }

// Each setter ignores an unchanged value, which stops binding loops, and stores the new one before
// the signal so that handlers read it. The signal is a macro argument and may use value, as
// quitModifiedAllowedChanged(value) does.
#define ZT_PAGE_SETTER(setter, member, ...)                                                                            \
    void MenuPage::setter(bool value)                                                                                  \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        emit __VA_ARGS__;                                                                                              \
    }

ZT_PAGE_SETTER(setWaitMessageEnabled, m_waitMessageEnabled, waitMessageEnabledChanged())
ZT_PAGE_SETTER(setPageModified, m_pageModified, pageModifiedChanged())
ZT_PAGE_SETTER(setSaveDiscardVisible, m_saveDiscardVisible, saveDiscardVisibleChanged())
ZT_PAGE_SETTER(setLoadPage, m_loadPage, loadPageChanged())
ZT_PAGE_SETTER(setPageLoaded, m_pageLoaded, pageLoadedChanged())
ZT_PAGE_SETTER(setIsSaveAsVisible, m_isSaveAsVisible, isSaveAsVisibleChanged())
ZT_PAGE_SETTER(setIsGoBackVisible, m_isGoBackVisible, isGoBackVisibleChanged())
ZT_PAGE_SETTER(setIsGoBackEnabled, m_isGoBackEnabled, isGoBackEnabledChanged())
ZT_PAGE_SETTER(setIsSaveEnabled, m_isSaveEnabled, isSaveEnabledChanged())
ZT_PAGE_SETTER(setQuitModifiedAllowed, m_quitModifiedAllowed, quitModifiedAllowedChanged(value))

#undef ZT_PAGE_SETTER

void MenuPage::setPageLock(PageLock pageLock)
{
    if (m_pageLock == pageLock)
        return;
    m_pageLock = pageLock;
    emit pageLockChanged();
}

void MenuPage::setKeepPageLoaded(bool keep)
{
    if (m_keepPageLoaded == keep)
        return;
    m_keepPageLoaded = keep;
    emit keepPageLoadedChanged();
    if (keep) {
        // A page never loaded loads at its next showContent().
        if (m_pageLoaded)
            setLoadPage(true);
    } else {
        // The QML loader destroys the content and pageLoaded falls.
        setLoadPage(false);
    }
}

void MenuPage::showContent()
{
    // loadPage rises only for a page the tree keeps; the signal below is sent regardless.
    if (m_keepPageLoaded)
        setLoadPage(true);
    emit showPageContent();
}

void MenuPage::delayAction(MenuPage::DelayedAction action)
{
    // The slot is about to be overwritten, so a waiting action runs now. With a save pending,
    // delayAction(DelayedDiscard) emits save() at once and discard() 10 ms later.
    if (m_pDelayTimer->isActive())
        runDelayedAction(m_pendingAction);
    m_pendingAction = action;
    m_pDelayTimer->start();
}

void MenuPage::runDelayedAction(MenuPage::DelayedAction action)
{
    switch (action) {
    case DelayedShowContent:
        showContent();
        break;
    case DelayedSave:
        emit save();
        break;
    case DelayedDiscard:
        emit discard();
        break;
    }
}

void MenuPage::onDelayedAction() { runDelayedAction(m_pendingAction); }

void MenuPage::flushDelayedAction()
{
    if (!m_pDelayTimer->isActive())
        return;
    // Stopped before the action runs, so a handler that calls delayAction() finds the timer idle
    // and does not run the same action twice.
    m_pDelayTimer->stop();
    runDelayedAction(m_pendingAction);
}

void MenuPage::onSelectedChanged(bool selected)
{
    // Content that is not loaded yet takes the delayed way even if the wait message is disabled.
    if (m_waitMessageEnabled || !m_pageLoaded) {
        if (selected) {
            // The wait message is drawn before the content is created.
            delayAction(DelayedShowContent);
            // Sent after delayAction(), which may first have run an older waiting action.
            emit showWaitMessage();
        } else {
            // Leaving the page must not lose a save or discard that still waits.
            flushDelayedAction();
        }
        return;
    }
    flushDelayedAction();
    if (selected)
        showContent();
}

bool MenuPage::setUserAccess(int currentUser, int targetUserID, bool isAccess)
{
    if (!MenuItem::setUserAccess(currentUser, targetUserID, isAccess))
        return false;
    // A page is reachable only through its ancestors, so a grant is passed up to them. A
    // withdrawal stays with the page.
    if (isAccess) {
        if (MenuNode *parent = parentMenu())
            parent->MenuNode::setUserAccess(currentUser, targetUserID, true);
    }
    return true;
}

void MenuPage::goTo(QList<int> path)
{
    // Reached with a path such as [2, 1, 3] when entry 2.1 is a page: MenuNode::goTo() has
    // selected the page already and only the left-over 3 is reported.
    Q_UNUSED(path)
    LogFormatter(LogLevel::Error).log(Log::Global) << "virtual void MenuPage::goTo(QList<int>)"
                                                   << ": Trying to access page under" << title();
}

void MenuPage::goTo(MenuItem *item)
{
    Q_UNUSED(item)
    LogFormatter(LogLevel::Error).log(Log::Global) << "virtual void MenuPage::goTo(MenuItem*)"
                                                   << ": Error, call is forbidden for a page";
}
