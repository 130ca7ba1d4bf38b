/*
 * Keeps bare pointers to a customisation and its adjustments and lets QML read the adjustments
 * through callbacks that look into the member list.
 */
#include "preselection/Preselection.h"

#include "product/RecipeCustomization.h"
#include "recipes/AbstractCustomizationAdjustment.h"

Preselection::Preselection(QObject *parent)
    : QObject(parent)
{
}

Preselection::Preselection(RecipeCustomization *customization,
    std::initializer_list<AbstractCustomizationAdjustment *> adjustments, QObject *parent)
    : QObject(parent)
    , m_pCustomization(customization)
{
    for (AbstractCustomizationAdjustment *adjustment : adjustments)
        m_adjustments.append(adjustment);
}

QQmlListProperty<AbstractCustomizationAdjustment> Preselection::adjustmentsListProperty()
{
    // With only count and at callbacks the list is read-only in QML; they get this back as
    // list->object.
    return QQmlListProperty<AbstractCustomizationAdjustment>(
        this, nullptr, &Preselection::adjustmentCount, &Preselection::adjustmentAt);
}

int Preselection::adjustmentCount(QQmlListProperty<AbstractCustomizationAdjustment> *list)
{
    return static_cast<Preselection *>(list->object)->m_adjustments.count();
}

AbstractCustomizationAdjustment *Preselection::adjustmentAt(
    QQmlListProperty<AbstractCustomizationAdjustment> *list, int index)
{
    // value() gives null for an index out of range.
    return static_cast<Preselection *>(list->object)->m_adjustments.value(index);
}
