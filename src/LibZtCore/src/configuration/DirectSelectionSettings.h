/*
 * Holds four independent selection settings and announces each through its own signal. The
 * starting state is category selection only, no sugar preselection and a return time of 0. The
 * values do not constrain one another: the sugar level stays stored while its use is switched off,
 * and the return time is kept in every mode.
 */
#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QtGlobal>

// How the customer selects: by category, by direct selection or both, with an optional sugar preselection
// and the minutes after which the interface returns to the direct selection.
class ZTCORE_EXPORT DirectSelectionSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SelectionModeSetup selectionModeSetup READ selectionModeSetup WRITE setSelectionModeSetup NOTIFY
            selectionModeSetupChanged)
    Q_PROPERTY(bool useSugarPreselection READ useSugarPreselection WRITE setUseSugarPreselection NOTIFY
            useSugarPreselectionChanged)
    Q_PROPERTY(int defaultSugarPreselection READ defaultSugarPreselection WRITE setDefaultSugarPreselection NOTIFY
            defaultSugarPreselectionChanged)
    Q_PROPERTY(qint64 returnToDirectSelectionTime READ returnToDirectSelectionTime WRITE setReturnToDirectSelectionTime
            NOTIFY returnToDirectSelectionTimeChanged)

public:
    // Fixed numbers, so adding or moving a name does not alter the meaning of existing values.
    enum SelectionModeSetup
    {
        CategoryOnly = 0,
        DirectOnly = 1,
        Mixed = 2
    };
    Q_ENUM(SelectionModeSetup)

    using QObject::QObject;

    SelectionModeSetup selectionModeSetup() const { return m_selectionModeSetup; }
    void setSelectionModeSetup(SelectionModeSetup setup);
    bool useSugarPreselection() const { return m_useSugarPreselection; }
    void setUseSugarPreselection(bool use);
    // -1: none chosen.
    int defaultSugarPreselection() const { return m_defaultSugarPreselection; }
    // Accepts any int without a range check; pass -1 to clear the choice. Does not change
    // useSugarPreselection().
    void setDefaultSugarPreselection(int preselection);
    // Minutes.
    qint64 returnToDirectSelectionTime() const { return m_returnToDirectSelectionTime; }
    // Takes minutes and stores them unscaled, so 5 means five minutes.
    void setReturnToDirectSelectionTime(qint64 minutes);

signals:
    void selectionModeSetupChanged();
    void useSugarPreselectionChanged();
    void defaultSugarPreselectionChanged();
    void returnToDirectSelectionTimeChanged();

private:
    SelectionModeSetup m_selectionModeSetup = CategoryOnly;
    bool m_useSugarPreselection = false;
    int m_defaultSugarPreselection = -1;
    qint64 m_returnToDirectSelectionTime = 0;
};
