#pragma once

#include "ztbeverageseditor_export.h"

#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Canister;
class Pump;
class Recipe;

// The native side of the technician's step wizard: it builds a new preparation step outside any recipe, lets
// the pages fill it (kind, canister or pump, name, ingredients) and hands it to the recipe when the
// technician confirms; it also adds ingredients to a step being built or to an existing step being edited.
// A step it built and no recipe took is released when another step is held or the wizard is reset.
class ZTBEVERAGESEDITOR_EXPORT StepWizardHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(AbstractPreparationStep *step READ step WRITE setStep NOTIFY stepChanged)
    Q_PROPERTY(AbstractPreparationStep::PreparationStepType stepType READ stepType NOTIFY stepChanged)
    Q_PROPERTY(AbstractIngredient *selectedIngredient READ selectedIngredient NOTIFY selectedIngredientChanged)
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(EditMode editMode READ editMode WRITE setEditMode NOTIFY editModeChanged)
    Q_PROPERTY(bool canAddIngredient READ canAddIngredient NOTIFY canAddIngredientChanged)

public:
    enum Mode : int
    {
        IdleMode = 0,
        NewStepMode = 1,
        NewIngredientMode = 2,
        StepEditionMode = 3
    };
    Q_ENUM(Mode)

    enum EditMode : int
    {
        BasicMode = 0,
        ExpertMode = 1
    };
    Q_ENUM(EditMode)

    explicit StepWizardHelper(QObject *parent = nullptr);

    bool enabled() const { return m_mode != IdleMode; }
    AbstractPreparationStep *step() const { return m_step.data(); }
    AbstractPreparationStep::PreparationStepType stepType() const;
    AbstractIngredient *selectedIngredient() const { return m_selectedIngredient.data(); }
    Mode mode() const { return m_mode; }
    EditMode editMode() const { return m_editMode; }
    bool canAddIngredient() const;

    void setStep(AbstractPreparationStep *step);
    void setMode(Mode mode);
    void setEditMode(EditMode mode);
    void setCanAddIngredient(bool canAdd);
    // A new step of the kind, held by the wizard; refused while an existing step is edited.
    bool setStepType(AbstractPreparationStep::PreparationStepType type, Canister *canister, Pump *pump);

public slots:
    void reset();
    void setCanister(Canister *canister, bool useColdPump);
    bool stepValid();
    bool selectCanister(Canister *canister, int type, QString name, Pump *pump, bool useColdPump);
    bool selectPump(AbstractPreparationStep *step, Pump *pump);
    int getAssignedPreparationStep(Canister *canister);
    [[nodiscard]] bool applyToRecipe(Recipe *recipe);
    void deleteLastIngredient();

signals:
    void enabledChanged();
    void stepChanged();
    void selectedIngredientChanged();
    void modeChanged();
    void editModeChanged();
    void canAddIngredientChanged();
    void reseted();
    void ingredientsListChanged();

private slots:
    void onIngredientsChanged();

private:
    // The new step of the kind with its first ingredient, or null for a kind without a step class.
    AbstractPreparationStep *createStep(
        AbstractPreparationStep::PreparationStepType type, Canister *canister, Pump *pump);
    // Builds the step for selectCanister and applies the kind's water settings.
    bool buildSelectedStep(AbstractPreparationStep::PreparationStepType type, Canister *canister, QString const &name,
        Pump *pump, bool useColdPump);
    // The step's last ingredient becomes the selected ingredient, when it has one.
    void selectLastIngredient();

    Mode m_mode = IdleMode;
    EditMode m_editMode = BasicMode;
    QPointer<AbstractPreparationStep> m_step;
    // Guarded: a deleted ingredient (the last one, removed by the pages) is never handed out.
    QPointer<AbstractIngredient> m_selectedIngredient;
    bool m_canAddIngredient = false;
};
