/*
 * Couples a customisation with its adjustments, read in C++ through adjustments() and in QML
 * through the list property; neither has a setter, which suits the CONSTANT properties.
 */
#pragma once

#include "ztbeverageseditor_export.h"

#include "product/RecipeCustomization.h"
#include "recipes/AbstractCustomizationAdjustment.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>

#include <initializer_list>

// A ready-made customisation with its dose adjustments, which the technician applies to many recipes at
// once. It owns neither.
class ZTBEVERAGESEDITOR_EXPORT Preselection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(RecipeCustomization *customization READ customization CONSTANT)
    Q_PROPERTY(QQmlListProperty<AbstractCustomizationAdjustment> adjustments READ adjustmentsListProperty CONSTANT)

public:
    // Leaves the customisation null and the list empty, so readers must expect a null
    // customisation.
    explicit Preselection(QObject *parent = nullptr);
    Preselection(RecipeCustomization *customization,
        std::initializer_list<AbstractCustomizationAdjustment *> adjustments, QObject *parent = nullptr);

    RecipeCustomization *customization() const { return m_pCustomization; }
    // A copy of the list, but its pointers lead to the same adjustments.
    QList<AbstractCustomizationAdjustment *> adjustments() const { return m_adjustments; }
    QQmlListProperty<AbstractCustomizationAdjustment> adjustmentsListProperty();

private:
    // Static because QQmlListProperty takes plain function pointers; the object arrives through
    // the list argument.
    static int adjustmentCount(QQmlListProperty<AbstractCustomizationAdjustment> *list);
    static AbstractCustomizationAdjustment *adjustmentAt(
        QQmlListProperty<AbstractCustomizationAdjustment> *list, int index);

    RecipeCustomization *m_pCustomization = nullptr;
    QList<AbstractCustomizationAdjustment *> m_adjustments;
};
