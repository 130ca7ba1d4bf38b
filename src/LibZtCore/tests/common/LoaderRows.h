#pragma once

#include "LoaderFixture.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Hand-picked rows written into a loader fixture's file through its open connection: the fixture's own
// recipe catalogue is emptied first, so that a test sees only the steps, ingredients and customisations it
// wrote, with values it chose.
class LoaderRows
{
public:
    explicit LoaderRows(LoaderFixture &fixture)
        : m_fixture(fixture)
    {
    }

    // Empties the recipe, step, ingredient, customisation and adjustment tables.
    bool clearRecipes();
    // Inserts the row; its row id, -1 when the insert failed.
    int insert(QString const &table, QVariantMap const &values);
    // A recipe step: its "Preparation_Step" row, the row of its type table and the recipe's link to it
    // (no link for a recipe id of 0; no previous step for 0).
    int step(QString const &typeTable, int type, QVariantMap const &values = {}, int recipe = 0, int previous = 0);
    // An ingredient of the step with the row of its type table.
    int ingredient(QString const &typeTable, int step, int canister, int dose, QVariantMap const &values = {});

    // What the loader's link checks and the one-type-row rule find wrong in the file, as a freshly opened
    // database reads it: empty when all pass.
    QStringList linkCheckFailures() const;

private:
    LoaderFixture &m_fixture;
};
