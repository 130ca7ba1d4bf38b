/*
 * Bundles plain integers that QML can read but not write, all starting at 0 except reservedValue.
 * Being a gadget, it has no change signals: a reader holds a copy and must fetch a new one to see
 * later values.
 */
#pragma once

#include "ztcore_export.h"

#include <QMetaType>
#include <QObject>

// The model's customisation steps and defaults, read by QML as a value.
struct ZTCORE_EXPORT CustomizationSettings
{
    // Q_GADGET gives a struct without QObject its properties; CONSTANT on the MEMBER entries keeps
    // them read-only.
    Q_GADGET
    Q_PROPERTY(int chocolateStepCount MEMBER chocolateStepCount CONSTANT)
    Q_PROPERTY(int sugarStepCount MEMBER sugarStepCount CONSTANT)
    Q_PROPERTY(int sugarDefaultValue MEMBER sugarDefaultValue CONSTANT)
    Q_PROPERTY(int syrupChoiceDefaultValue MEMBER syrupChoiceDefaultValue CONSTANT)
    Q_PROPERTY(int syrupChoiceStepCount MEMBER syrupChoiceStepCount CONSTANT)
    Q_PROPERTY(int syrupStepCount MEMBER syrupStepCount CONSTANT)
    Q_PROPERTY(int cupSizeStepCount MEMBER cupSizeStepCount CONSTANT)
    Q_PROPERTY(int cupTypesCount MEMBER cupTypesCount CONSTANT)
    Q_PROPERTY(int cupTypesDefaultValue MEMBER cupTypesDefaultValue CONSTANT)
    Q_PROPERTY(int milkStepCount MEMBER milkStepCount CONSTANT)
    Q_PROPERTY(int milkDefaultValue MEMBER milkDefaultValue CONSTANT)

public:
    int chocolateStepCount = 0;
    int sugarStepCount = 0;
    int sugarDefaultValue = 0;
    int syrupChoiceDefaultValue = 0;
    int syrupChoiceStepCount = 0;
    int syrupStepCount = 0;
    int cupSizeStepCount = 0;
    int cupTypesCount = 0;
    int cupTypesDefaultValue = 0;
    int milkStepCount = 0;
    int milkDefaultValue = 0;
    int reservedValue = 3; // carried for the models, not read by the core and not published
};

// Lets the struct travel inside a QVariant, which is how property values reach QML.
Q_DECLARE_METATYPE(CustomizationSettings)
