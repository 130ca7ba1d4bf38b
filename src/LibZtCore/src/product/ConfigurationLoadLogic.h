#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>

class Category;
class NutritionalInformation;

// The ordering of the category list when a configuration loads, and the check of nutritional entries.
class ZTCORE_EXPORT ConfigurationLoadLogic : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The last shown index and the first set-aside index, starting from the values given; a null entry ends
    // the walk.
    static void findIndexes(int *lastShown, int *firstSetAside, QList<Category *> const &categories);
    // Brings the shown categories in front of the set-aside ones, then the cold ones behind the root.
    static void sortCategories(QList<Category *> *categories);
    static void moveSubCategoriesBelowRoot(QList<Category *> *categories);
    // Moves the cold-product categories to the second list.
    static void fillColdCategoriesModel(QList<Category *> *categories, QList<Category *> *coldCategories);
    static bool checkForRootAndDisplayedCategory(QList<Category *> const &categories);
    static bool containsNutritionalId(QList<NutritionalInformation *> const &informations, int id);
};
