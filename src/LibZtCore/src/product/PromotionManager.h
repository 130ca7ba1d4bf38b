#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class ListModel;
class Promotion;

// The technician editor's list of promotions: add, duplicate, delete and the duplicate-name check.
class ZTCORE_EXPORT PromotionManager : public QObject
{
    Q_OBJECT

public:
    explicit PromotionManager(QObject *parent = nullptr);

    ListModel *promotionsModel() const { return m_pPromotions; }
    Promotion *selectedPromotion() const { return m_pSelectedPromotion; }
    // True when it differs from the current one.
    bool setSelectedPromotion(Promotion *promotion);
    void unloadSelectedPromotion();

    bool addNewPromotion();
    // A new copy, first in the list; null for null.
    Promotion *duplicatePromotion(Promotion *promotion);
    bool duplicateSelectedPromotion();
    [[nodiscard]] bool deletePromotion(int row);
    // Removes the promotions with these database ids.
    void deleteSetOfPromotions(QSet<int> const &dbIds);
    // Whether another promotion has the same name; false with a log line when none has it.
    bool checkPromotionDuplicateName(QString const &name) const;

private:
    ListModel *m_pPromotions;
    QPointer<Promotion> m_pSelectedPromotion;
};
