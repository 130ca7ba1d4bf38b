#pragma once

#include <QObject>

class Recipe;

// The recipes' cup choices that a cup constraint overrules: where the machine's cup is required no recipe keeps
// the customer's no-cup choice, where the customer's own cup is mandatory every recipe is made for it. The cup
// dispenser page asks before it applies a constraint and stores the recipes it changes.
class CupConstraintRecipes : public QObject
{
    Q_OBJECT

public:
    explicit CupConstraintRecipes(QObject *parent = nullptr);

    // Registers the type for the family's pages ("com.zt" 1.0).
    static void registerQmlType();

    // How many recipes of the configuration the constraint (a CupDispenserSettings::CupConstraints) would change.
    Q_INVOKABLE int affectedRecipes(int constraint) const;
    // Changes and stores those recipes; false, with the rest left as it was, when a recipe could not be stored.
    [[nodiscard]] Q_INVOKABLE bool apply(int constraint);

private:
    static bool affected(Recipe const &recipe, int constraint);
};
