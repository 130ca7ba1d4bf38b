/*
 * Declares the vend state and the outcome signals that concrete vending managers build on. A
 * subclass supplies startVendSequence(), while the choice between plain and rotation outcomes is
 * already made here from the stored spiral list.
 */
#pragma once

#include "coffeetogo/AbstractCoffeeToGo.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>

namespace CoffeeToGoMachine {

class CoffeeToGoSpiralsGroup;

// What the real and the simulated vending managers share: the current vend and the rotation over a spiral group.
class ZTCORE_EXPORT AbstractCoffeeToGoVendingManager : public QObject
{
    Q_OBJECT

public:
    explicit AbstractCoffeeToGoVendingManager(QObject *parent);

    bool isLid() const { return m_isLid; }
    void setIsLid(bool isLid);
    // Is -1 until a vend without a lid sets it, and keeps its earlier value through a lid vend.
    int idSelection() const { return m_idSelection; }
    // Ignored during a lid vend.
    void setIdSelection(int idSelection);
    int settlingTimeCurrentSelection() const { return m_settlingTimeCurrentSelection; }
    void setSettlingTimeCurrentSelection(int settlingTime) { m_settlingTimeCurrentSelection = settlingTime; }
    // May be null; the success slot then logs an error and skips recording the spiral.
    CoffeeToGoSpiralsGroup *spiralsGroupForRotationSelections() const { return m_spiralsGroupForRotationSelections; }
    // Both ignored during a lid vend.
    void setSpiralsGroupForRotationSelections(CoffeeToGoSpiralsGroup *group);
    QList<int> idSpiralsForRotationSelections() const { return m_idSpiralsForRotationSelections; }
    void setIdSpiralsForRotationSelections(QList<int> const &spirals);

    // With a rotation list set, these two emit an interim signal; the final vendSucceeded() or
    // vendFailed() then comes from the onErogation slots.
    void checkRotationSelectionsActiveAndEmitVendSucceded();
    void checkRotationSelectionsActiveAndEmitVendFailed();

public slots:
    virtual bool startVendSequence(bool isLid, CoffeeToGoMachine::LidErogationMode lidErogationMode,
        CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime, int fanTime,
        CoffeeToGoMachine::CoffeeToGoSpiralsGroup *firstAvailableSpiralGroup,
        QList<int> spiralsListForRotationSelections)
        = 0;

    void onErogationRotationSelectionsSucceeded();
    void onErogationRotationSelectionsFailed();
    void onErogationRotationSelectionsRetry() { }

signals:
    void vendSucceeded();
    void vendFailed();
    // Carries the id of the spiral that has just failed, not the one to try next.
    void vendRetried(int idSelection);
    void communicationError();
    void rotationSelectionsVendSucceded();
    void rotationSelectionsVendFailed();

private:
    bool m_isLid = false;
    int m_idSelection = -1;
    int m_settlingTimeCurrentSelection = -1;
    // Not owned: this class uses the group but does not delete it.
    CoffeeToGoSpiralsGroup *m_spiralsGroupForRotationSelections = nullptr;
    QList<int> m_idSpiralsForRotationSelections;
};

} // namespace CoffeeToGoMachine
