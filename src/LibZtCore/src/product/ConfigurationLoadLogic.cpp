/*
 * Orders the categories of a loaded configuration and answers small questions about them.
 * sortCategories repeatedly asks findIndexes for a shown category behind a set-aside one and moves
 * it forward, then places the cold categories through moveSubCategoriesBelowRoot. The functions
 * keep no state and change only the lists passed in, never the categories themselves.
 */
#include "product/ConfigurationLoadLogic.h"

#include "LogFormatter.h"
#include "product/Category.h"
#include "product/NutritionalInformation.h"

#include <algorithm>

namespace {

// The default category counts as set aside even while it is displayed.
bool isShown(Category const *category) { return category->isDisplayed() && !category->isDefault(); }

} // namespace

void ConfigurationLoadLogic::findIndexes(int *lastShown, int *firstSetAside, QList<Category *> const &categories)
{
    for (int index = 0; index < categories.size(); ++index) {
        Category const *category = categories.at(index);
        // The indexes found so far stay in the outputs, so entries behind a null take no part in
        // the sorting.
        if (!category) {
            LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "The pointer on the category is null.";
            return;
        }
        if (isShown(category))
            *lastShown = index;
        else if (*firstSetAside == -1 || *firstSetAside > index)
            *firstSetAside = index;
    }
}

void ConfigurationLoadLogic::sortCategories(QList<Category *> *categories)
{
    if (!categories) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "The pointer on the list is null.";
        return;
    }
    // Each move would start the sort again and end with the move of the cold categories: the moves come
    // first, then that step once per move and once more, as the nested runs would do it.
    int moves = 0;
    for (;;) {
        // Starting at 0 ends the loop for a list without a shown category, because 0 is never
        // greater than the first set-aside index.
        int lastShown = 0;
        int firstSetAside = -1;
        findIndexes(&lastShown, &firstSetAside, *categories);
        if (firstSetAside == -1 || lastShown <= firstSetAside)
            break;
        // takeAt removes from behind the insert position, so firstSetAside stays correct. With a
        // and c set aside and b and d shown, a b c d becomes d a b c and then d b a c: the shown
        // ones end in reverse order.
        categories->insert(firstSetAside, categories->takeAt(lastShown));
        ++moves;
    }
    // The number of runs matters, since one run can leave a cold category short of its final
    // place: cold, root, x becomes root, x, cold, and a second run gives root, cold, x.
    for (int run = 0; run <= moves; ++run)
        moveSubCategoriesBelowRoot(categories);
}

void ConfigurationLoadLogic::moveSubCategoriesBelowRoot(QList<Category *> *categories)
{
    if (!categories)
        return;
    // The walk uses a copy, and root is an index into it, measured before any cold category is
    // taken out.
    QList<Category *> const walk = *categories;
    QList<Category *> cold;
    int root = -1;
    for (int index = 0; index < walk.size(); ++index) {
        Category *category = walk.at(index);
        if (!category)
            continue;
        if (category->categoryType() == Category::ColdProductType)
            cold.append(category);
        else if (category->categoryType() == Category::RootType && category->isDisplayed())
            root = index;
    }
    if (root == -1)
        return;
    for (int k = 0; k < cold.size(); ++k) {
        categories->removeAll(cold.at(k));
        // The limit keeps the insert inside the list when the removals have shifted it; k keeps
        // the cold categories in their earlier order.
        categories->insert(std::min(root + 1 + k, categories->size()), cold.at(k));
    }
}

void ConfigurationLoadLogic::fillColdCategoriesModel(QList<Category *> *categories, QList<Category *> *coldCategories)
{
    if (!categories || !coldCategories)
        return;
    // Iterating over a copy allows removal from the original during the walk.
    QList<Category *> const walk = *categories;
    for (Category *category : walk) {
        if (category && category->categoryType() == Category::ColdProductType) {
            coldCategories->append(category);
            categories->removeAll(category);
        }
    }
}

bool ConfigurationLoadLogic::checkForRootAndDisplayedCategory(QList<Category *> const &categories)
{
    for (Category const *category : categories) {
        if (category && category->categoryType() == Category::RootType && category->isDisplayed())
            return true;
    }
    return false;
}

bool ConfigurationLoadLogic::containsNutritionalId(QList<NutritionalInformation *> const &informations, int id)
{
    for (NutritionalInformation const *information : informations) {
        if (information && information->id() == id)
            return true;
    }
    return false;
}
