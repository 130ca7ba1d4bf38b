// The categories of the catalogue: loading, editing, the display check and order, storing the display, the offered
// types, the direct-selection category and the products each category shows.
#include "BeveragesEditor.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/ConfigurationLoadLogic.h"
#include "product/Promotion.h"
#include "product/PromotionManager.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "translation/TranslationsManager.h"

#include <QMetaEnum>

#include <algorithm>

namespace {

QString const NewCategoryIcon = QStringLiteral("qrc:/qml/images/category/icon_hot_cold.png");
int const BestSellerSubtype = 10;

bool isOfType(Category const *category, int type) { return category && category->categoryType() == type; }

bool isShown(Category const *category) { return category && category->isDisplayed(); }

int countDisplayed(QList<Category *> const &categories, int type)
{
    return int(std::count_if(categories.cbegin(), categories.cend(),
        [type](Category const *category) { return isShown(category) && isOfType(category, type); }));
}

// The rank of a type in the order of the undisplayed categories.
int typeRank(int type)
{
    switch (type) {
    case Category::BeverageType:
        return 0;
    case Category::RootType:
        return 1;
    case Category::ColdProductType:
        return 2;
    case Category::AnyType:
        return 3;
    case Category::FilterType:
        return 4;
    case Category::PromotionType:
        return 5;
    case Category::CoffeeToGoType:
        return 6;
    case Category::DirectSelection:
        return 7;
    case Category::BestSeller:
        return 8;
    default:
        return 0;
    }
}

Product *productWithId(ListModel const *model, int id)
{
    if (!model)
        return nullptr;
    for (int row = 0; row < model->rowCount(); ++row) {
        auto *product = qobject_cast<Product *>(model->at(row));
        if (product && product->dbId() == id)
            return product;
    }
    return nullptr;
}

GuiManager *guiManager() { return gGuiEnv ? gGuiEnv->guiManager() : nullptr; }

bool isTamberBestSellerModel()
{
    return gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber
        && int(gHardwareEnv->modelSubtype()) == BestSellerSubtype;
}

} // namespace

// Loading

void BeveragesEditor::loadCategories() { reloadCategories(false); }

void BeveragesEditor::reloadCategories(bool keepUnsaved)
{
    int rows = m_categoriesRows;
    int columns = m_categoriesColumns;
    bool enabled = m_categoriesEnabled;
    QList<Category *> const loaded
        = m_loader.loadBeverageCategories(m_loader.configurationId(), this, &rows, &columns, &enabled);
    m_categoriesRows = rows;
    m_categoriesColumns = columns;

    // After a store, the categories never stored (not in the stored display) stay in the editor, not displayed.
    QList<Category *> kept;
    for (Category *category : qAsConst(m_categories)) {
        if (keepUnsaved && category && !isStoredCategory(category)) {
            category->setIsDisplayed(false);
            kept.append(category);
        } else if (category) {
            category->deleteLater();
        }
    }
    if (m_defaultCategory)
        m_defaultCategory->deleteLater();
    int const selectedId = m_selectedCategory ? m_selectedCategory->dbId() : -1;
    bool const selectionKept = m_selectedCategory && kept.contains(m_selectedCategory);
    bool const defaultSelected = m_selectedCategory && m_selectedCategory == m_defaultCategory;
    m_categories.clear();
    m_displayedCategories.clear();
    m_defaultCategory = nullptr;

    for (Category *category : loaded) {
        if (category->isDefault())
            m_defaultCategory = category;
        else
            m_categories.append(category);
    }
    // Of several default categories the last one is kept; the others are released.
    for (Category *category : loaded) {
        if (category->isDefault() && category != m_defaultCategory)
            category->deleteLater();
    }
    for (Category *category : qAsConst(m_categories)) {
        category->setStatus(DatabaseObject::NotModified);
        if (category->isDisplayed())
            m_displayedCategories.append(category);
    }
    m_categories += kept;

    // The selection follows its category into the reloaded list.
    Category *selection = nullptr;
    if (selectionKept) {
        selection = m_selectedCategory;
    } else if (defaultSelected) {
        selection = m_defaultCategory;
    } else if (m_selectedCategory && selectedId >= 0) {
        for (Category *category : qAsConst(m_categories)) {
            if (category->dbId() == selectedId)
                selection = category;
        }
    }
    if (selection != m_selectedCategory) {
        m_selectedCategory = selection;
        emit seletedCategoryChanged();
    }

    if (enabled != m_categoriesEnabled) {
        m_categoriesEnabled = enabled;
        emit categoriesEnabledChanged();
        emit isDisplayNotEditedChanged();
    }
}

bool BeveragesEditor::isStoredCategory(Category const *category) const
{
    return category && (category->dbId() >= 0 || category == m_defaultCategory);
}

bool BeveragesEditor::hasCategories() const { return std::any_of(m_categories.cbegin(), m_categories.cend(), isShown); }

// Editing

bool BeveragesEditor::selectBeverageCategory(Category *category)
{
    m_selectedCategory = category;
    updateBeveragesVisibility();
    emit seletedCategoryChanged();
    return true;
}

bool BeveragesEditor::addNewBeverageCategory()
{
    auto *category = new Category(this);
    category->setTitle(tr("New Category"));
    category->setDescription(tr("Category Description"));
    category->setIconSource(QUrl(NewCategoryIcon));
    category->setStatus(DatabaseObject::New);
    m_categories.append(category);
    emit categoriesChanged();
    emit showCategoriesChanged();
    return selectBeverageCategory(category);
}

Category *BeveragesEditor::duplicateCategory(Category *category)
{
    if (!category) {
        printAssertMsg("category", "Category is null", __FILE__, __LINE__);
        return nullptr;
    }
    auto *copy = new Category(this);
    copy->copy(category);
    copy->setStatus(DatabaseObject::New);
    m_categories.append(copy);
    emit categoriesChanged();
    return copy;
}

bool BeveragesEditor::duplicateSelectedCategory()
{
    if (!m_selectedCategory)
        return false;
    Category *copy = duplicateCategory(m_selectedCategory);
    if (!copy)
        return false;
    copy->setTitle(m_selectedCategory->translatedName() + QLatin1Char(' ') + tr("copy"));
    return selectBeverageCategory(copy);
}

void BeveragesEditor::setCurrentCategoryTranslatedName(QString const &name)
{
    if (!gCoreEnv || !gCoreEnv->hasConfiguration() || !m_selectedCategory)
        return;
    ConfigurationGroup *group = configurationGroup();
    GuiManager *gui = guiManager();
    GuiLanguage const *language = gui ? gui->currentLanguage() : nullptr;
    if (!group || !language) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "No configuration group or current language";
        return;
    }
    TranslationsManager *translations = group->translationsManager();
    QString const title = m_selectedCategory->title();
    if (name == translations->translate(title, language->language(), TypedString::CategoryTitle))
        return;
    translations->addTranslation(title, TypedString::CategoryTitle, language->language(), name);
    m_selectedCategory->setStatus(DatabaseObject::Modified);
}

bool BeveragesEditor::saveCategory(Category *category)
{
    if (!configurationGroup() || !category) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "No configuration group, or NULL category";
        return false;
    }
    if (category->status() == DatabaseObject::NotModified) {
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "nothing to be saved for" << category->title()
            << "status =" << category->readableStatus();
        return true;
    }
    updateLayout4Category(category);
    // The row, its translations and the display are stored together.
    bool const own = openStore();
    if (!m_loader.saveCategoryInfos(category) || !saveTranslations()) {
        closeStore(own, false);
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Failed to save category" << category->title();
        return false;
    }
    // A category reloaded without a stored row hands its products and grid over; a refused display takes that back.
    QList<Category *> const categories = m_categories;
    QList<Category *> const displayed = m_displayedCategories;
    QList<int> const products = category->productsId();
    bool const wasDisplayed = category->isDisplayed();
    int const rows = category->rows();
    int const columns = category->columns();
    Category *const selected = m_selectedCategory;
    Category *merged = nullptr;
    for (Category *flagged : QList<Category *>(m_categories)) {
        if (!flagged || flagged == category || !flagged->isDefault())
            continue;
        for (int id : flagged->productsId())
            category->addProductId(id);
        category->setIsDisplayed(true);
        category->setRows(flagged->rows());
        category->setColumns(flagged->columns());
        m_categories.removeAll(flagged);
        m_displayedCategories.removeAll(flagged);
        if (m_selectedCategory == flagged) {
            m_selectedCategory = nullptr;
            emit seletedCategoryChanged();
        }
        merged = flagged;
        break;
    }
    SortUndisplayedCategories(m_categories);
    if (!saveCategoriesDisplay()) {
        closeStore(own, false);
        m_categories = categories;
        m_displayedCategories = displayed;
        category->clearIds();
        for (int id : products)
            category->addProductId(id);
        category->setIsDisplayed(wasDisplayed);
        category->setRows(rows);
        category->setColumns(columns);
        if (m_selectedCategory != selected) {
            m_selectedCategory = selected;
            emit seletedCategoryChanged();
        }
        updateBeveragesVisibility();
        emit categoriesChanged();
        return false;
    }
    if (!closeStore(own, true)) {
        // The lists were read back from the uncommitted rows: read them again from the file, the category that
        // was to hand its products over kept among the unstored ones.
        if (merged)
            m_categories.append(merged);
        reloadCategories(true);
        updateBeveragesVisibility();
        emit categoriesChanged();
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Failed to save category" << category->title();
        return false;
    }
    if (merged)
        merged->deleteLater();
    category->setStatus(DatabaseObject::NotModified);
    emit categoriesChanged();
    return true;
}

bool BeveragesEditor::saveCurrentCategory() { return saveCategory(m_selectedCategory); }

bool BeveragesEditor::saveAsCurrentCategory(QString newTitle)
{
    if (!m_selectedCategory) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "No category selected";
        return false;
    }
    Category *copy = duplicateCategory(m_selectedCategory);
    if (!copy)
        return false;
    discardBeverageCategory(m_selectedCategory);
    copy->setTitle(newTitle);
    selectBeverageCategory(copy);
    return saveCategory(copy);
}

bool BeveragesEditor::discardBeverageCategory(Category *category)
{
    if (!category)
        return false;
    // The unsaved translations go with the category's other edits, as for the other kinds.
    if (gCoreEnv && gCoreEnv->hasConfiguration())
        discardTranslations();
    m_loader.loadBeverageCategoryInformations(category);
    category->setStatus(DatabaseObject::NotModified);
    return true;
}

bool BeveragesEditor::deleteCategory(Category *category)
{
    if (!category) {
        printAssertMsg("category", "Category is null", __FILE__, __LINE__);
        return false;
    }
    // The row and the display without it are stored together: a refusal leaves the file and the lists as they were.
    bool const own = openStore();
    if (category->status() != DatabaseObject::New && !m_loader.deleteBeverageCategory(category->dbId())) {
        closeStore(own, false);
        return false;
    }
    QList<Category *> const categories = m_categories;
    QList<Category *> const displayed = m_displayedCategories;
    bool const selected = m_selectedCategory == category;
    m_categories.removeAll(category);
    m_displayedCategories.removeAll(category);
    if (selected)
        m_selectedCategory = nullptr;
    if (!saveCategoriesDisplay()) {
        closeStore(own, false);
        m_categories = categories;
        m_displayedCategories = displayed;
        if (selected)
            m_selectedCategory = category;
        updateBeveragesVisibility();
        return false;
    }
    bool const stored = closeStore(own, true);
    if (!stored) {
        // The lists were read back from the uncommitted rows: read them again from the file.
        reloadCategories(true);
        updateBeveragesVisibility();
    }
    if (selected)
        emit seletedCategoryChanged();
    category->deleteLater();
    emit categoriesChanged();
    emit showCategoriesChanged();
    return stored;
}

// The display check

int BeveragesEditor::canDisplayCategory(Category *category) const
{
    if (!category) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Category is null";
        return -1;
    }
    if (m_categories.contains(category) && category->isDisplayed())
        return Category::AlreadyDisplayed;
    int const type = category->categoryType();
    if (type == Category::BestSeller)
        return countDisplayed(m_categories, Category::BestSeller) > 0 ? Category::SiblingDisplayed : Category::NoError;

    int const grid = m_categoriesRows * m_categoriesColumns;
    if (hasRootCategoryDisplayed()) {
        if (type == Category::RootType)
            return Category::RootAlreadyPresent;
        if (type == Category::ColdProductType)
            return countDisplayed(m_categories, Category::ColdProductType) > 3 ? Category::SubLayoutFull
                                                                               : Category::NoError;
        int const count = int(std::count_if(m_categories.cbegin(), m_categories.cend(), [](Category const *other) {
            return isShown(other)
                && !other->oneOf({ Category::ColdProductType, Category::DirectSelection, Category::BestSeller });
        }));
        return count >= grid ? Category::LayoutFull : Category::NoError;
    }
    int const count = int(std::count_if(m_categories.cbegin(), m_categories.cend(), [](Category const *other) {
        return isShown(other) && !other->oneOf({ Category::DirectSelection, Category::BestSeller });
    }));
    return count >= grid ? Category::LayoutFull : Category::NoError;
}

QString BeveragesEditor::categoryErrorString(int error) const
{
    switch (error) {
    case Category::NoError:
        return QString();
    case Category::AlreadyDisplayed:
        return tr("Category already displayed");
    case Category::LayoutFull:
        return tr("You cannot show more than %1 categories with a '%2x%3' layout")
            .arg(m_categoriesRows * m_categoriesColumns)
            .arg(m_categoriesRows)
            .arg(m_categoriesColumns);
    case Category::RootAlreadyPresent:
        return tr("You cannot display more than one Root Category");
    case Category::SubLayoutFull:
        return tr("You cannot display more than four Sub Categories");
    case Category::SiblingDisplayed:
        return tr("Only one category of a given type may be visible at a time");
    default:
        return tr("Case Not Handled");
    }
}

// Display and order

int BeveragesEditor::displayCategory(Category *category)
{
    if (category && category->isDisplayed() && m_displayedCategories.contains(category))
        return Category::AlreadyDisplayed;
    int const error = canDisplayCategory(category);
    if (error != Category::NoError)
        return error;
    insertCategory(category);
    category->setIsDisplayed(true);
    if (category->categoryType() == Category::RootType) {
        moveSubCategoriesBelowRoot(&m_displayedCategories);
        moveSubCategoriesBelowRoot(&m_categories);
    }
    updateBeveragesVisibility();
    emit categoriesChanged();
    emit showCategoriesChanged();
    emit isDisplayNotEditedChanged();
    return Category::NoError;
}

void BeveragesEditor::insertCategory(Category *category)
{
    if (!category)
        return;
    int const position = retrieveInsertIndexByType(category->categoryType());
    m_displayedCategories.insert(qBound(0, position + 1, m_displayedCategories.size()), category);
}

void BeveragesEditor::moveSubCategoriesBelowRoot(QList<Category *> *categories)
{
    if (!categories)
        return;
    QList<Category *> const walk = *categories;
    QList<Category *> collected;
    int root = 0;
    for (Category *category : walk) {
        if (isOfType(category, Category::ColdProductType)) {
            collected.append(category);
            categories->removeAll(category);
        } else if (isOfType(category, Category::RootType) && category->isDisplayed()) {
            root = categories->indexOf(category);
        }
    }
    for (Category *category : qAsConst(collected))
        categories->insert(qBound(0, root + 1, categories->size()), category);
}

void BeveragesEditor::hideCategory(Category *category)
{
    if (!category || (!category->isDisplayed() && !m_displayedCategories.contains(category)))
        return;
    category->setIsDisplayed(false);
    if (category->categoryType() == Category::RootType) {
        for (Category *sub : qAsConst(m_displayedCategories)) {
            if (isOfType(sub, Category::ColdProductType))
                sub->setIsDisplayed(false);
        }
    }
    updateVisibleCategory();
    updateBeveragesVisibility();
    emit categoriesChanged();
    emit showCategoriesChanged();
    emit isDisplayNotEditedChanged();
}

void BeveragesEditor::updateVisibleCategory()
{
    m_displayedCategories.erase(std::remove_if(m_displayedCategories.begin(), m_displayedCategories.end(),
                                    [](Category const *category) { return !isShown(category); }),
        m_displayedCategories.end());
}

void BeveragesEditor::switchCategories(Category *from, Category *to)
{
    int const i = m_displayedCategories.indexOf(from);
    int const j = m_displayedCategories.indexOf(to);
    if (i < 0 || j < 0 || i == j)
        return;
    m_displayedCategories.removeAt(i);
    m_displayedCategories.insert(m_displayedCategories.indexOf(to) + (i < j ? 1 : 0), from);
    emit categoriesChanged();
    emit showCategoriesChanged();
    emit isDisplayNotEditedChanged();
}

void BeveragesEditor::moveCategoryToUp(Category *category)
{
    int const position = m_displayedCategories.indexOf(category);
    if (!isShown(category) || position <= 0 || category->categoryType() == Category::DirectSelection)
        return;
    switchCategories(category, m_displayedCategories.at(position - 1));
    if (isOfType(m_displayedCategories.at(position), Category::ColdProductType) && hasRootCategoryDisplayed())
        moveCategoryToUp(category);
    if (category->categoryType() == Category::RootType) {
        moveSubCategoriesBelowRoot(&m_displayedCategories);
        emit categoriesChanged();
        emit showCategoriesChanged();
        emit isDisplayNotEditedChanged();
    }
}

void BeveragesEditor::moveCategoryToDown(Category *category)
{
    int const position = m_displayedCategories.indexOf(category);
    if (!isShown(category) || position < 0 || position + 1 >= m_displayedCategories.size())
        return;
    Category *next = m_displayedCategories.at(position + 1);
    if (!isShown(next) || next->categoryType() == Category::DirectSelection)
        return;
    switchCategories(category, next);
    Category const *now = m_displayedCategories.at(position);
    bool const isRoot = category->categoryType() == Category::RootType;
    if (!isRoot && !isOfType(now, Category::RootType))
        return;
    if (isRoot && isOfType(now, Category::ColdProductType))
        moveCategoryToDown(category);
    moveSubCategoriesBelowRoot(&m_displayedCategories);
    emit categoriesChanged();
    emit showCategoriesChanged();
    emit isDisplayNotEditedChanged();
}

void BeveragesEditor::moveSubCategoryToUp(Category *category)
{
    int const position = m_displayedCategories.indexOf(category);
    if (!isShown(category) || position <= 1 || isOfType(m_displayedCategories.at(position - 1), Category::RootType))
        return;
    switchCategories(category, m_displayedCategories.at(position - 1));
}

void BeveragesEditor::moveSubCategoryToDown(Category *category)
{
    int const position = m_displayedCategories.indexOf(category);
    if (!isShown(category) || position < 0 || position + 1 >= m_displayedCategories.size())
        return;
    Category *next = m_displayedCategories.at(position + 1);
    if (!isShown(next) || !isOfType(next, Category::ColdProductType))
        return;
    switchCategories(category, next);
}

// The grid and the switch

bool BeveragesEditor::setCategoriesLayout(int rows, int columns)
{
    m_categoriesRows = rows;
    m_categoriesColumns = columns;
    int counted = 0;
    for (Category *category : qAsConst(m_displayedCategories)) {
        if (!category)
            continue;
        if (category->categoryType() == Category::ColdProductType && hasRootCategoryDisplayed())
            continue;
        if (category->categoryType() == Category::DirectSelection)
            continue;
        if (++counted > rows * columns)
            category->setIsDisplayed(false);
    }
    updateVisibleCategory();
    updateBeveragesVisibility();
    emit categoriesChanged();
    emit isDisplayNotEditedChanged();
    return true;
}

void BeveragesEditor::setCategoriesEnabled(bool enabled)
{
    if (enabled == m_categoriesEnabled)
        return;
    m_categoriesEnabled = enabled;
    emit categoriesEnabledChanged();
    emit isDisplayNotEditedChanged();
}

// Storing the display

void BeveragesEditor::SortUndisplayedCategories(QList<Category *> &categories) const
{
    auto const undisplayed = std::stable_partition(categories.begin(), categories.end(), isShown);
    std::stable_sort(undisplayed, categories.end(), [](Category const *first, Category const *second) {
        return typeRank(first ? first->categoryType() : 0) < typeRank(second ? second->categoryType() : 0);
    });
}

QList<Category *> BeveragesEditor::allCategoriesList() const
{
    QList<Category *> all = m_categories;
    if (m_defaultCategory)
        all.append(m_defaultCategory);
    return all;
}

bool BeveragesEditor::saveCategoriesDisplay()
{
    QList<Category *> all = allCategoriesList();
    for (int i = 0; i < m_displayedCategories.size(); ++i) {
        int const from = all.indexOf(m_displayedCategories.at(i));
        if (from >= 0)
            all.move(from, qMin(i, all.size() - 1));
    }
    SortUndisplayedCategories(all);
    // A category never stored has no row: written with its id -1 it would read back as a second default category.
    all.erase(std::remove_if(
                  all.begin(), all.end(), [this](Category const *category) { return !isStoredCategory(category); }),
        all.end());

    bool const saved = m_loader.saveDisplayedCategories(
        m_loader.configurationId(), all, m_categoriesRows, m_categoriesColumns, m_categoriesEnabled);
    forgetStoredDisplay();
    if (!saved) {
        LogFormatter(LogLevel::Error).log(Log::Database) << Q_FUNC_INFO << "failed to save json for categories";
        return false;
    }
    reloadCategories(true);
    updateBeveragesVisibility();
    emit categoriesChanged();
    emit isDisplayNotEditedChanged();
    return true;
}

bool BeveragesEditor::discardBeverageCategoriesDisplayed()
{
    forgetStoredDisplay();
    loadCategories();
    updateBeveragesVisibility();
    emit categoriesChanged();
    emit isDisplayNotEditedChanged();
    emit showCategoriesChanged();
    return true;
}

// Types

QList<int> BeveragesEditor::availableCategoryTypes()
{
    QList<int> types { Category::AnyType, Category::BeverageType, Category::ColdProductType, Category::FilterType,
        Category::RootType, Category::PromotionType, Category::CoffeeToGoType };
    if (isTamberBestSellerModel())
        types.append(Category::BestSeller);
    return types;
}

QVariantList BeveragesEditor::categoryTypeListModel() const
{
    static char const *const names[] = { QT_TR_NOOP("Any"), QT_TR_NOOP("Beverage"), QT_TR_NOOP("Cold Product"),
        QT_TR_NOOP("Filter"), QT_TR_NOOP("Root"), QT_TR_NOOP("Promotion"), QT_TR_NOOP("CoffeeToGo"), nullptr,
        QT_TR_NOOP("BestSeller") };
    QList<int> const offered = availableCategoryTypes();
    QMetaEnum const types = QMetaEnum::fromType<Category::CategoryType>();
    QVariantList model;
    for (int k = 0; k < types.keyCount(); ++k) {
        int const value = types.value(k);
        if (!offered.contains(value) || value < 0 || value > Category::BestSeller || !names[value])
            continue;
        model.append(QVariantMap {
            { QStringLiteral("text"), tr(names[value]) }, { QStringLiteral("value"), QString::number(value) } });
    }
    return model;
}

// The direct-selection category

void BeveragesEditor::updateDirectSelection()
{
    Configuration *current = configuration();
    if (!current)
        return;
    int const mode = current->generalSettings()->directSelectionSettings()->selectionModeSetup();
    // Outside the loaded catalogue the lists are empty: the stored categories are read first, or the display
    // written below would hold the direct-selection category alone and lose every other stored category's entry.
    if (!m_productsAndRecipesLoaded)
        loadCategories();
    Category *direct = directSelectionCategory();
    // A refused store: the lists are read again from the file, which still holds the previous display.
    char const *const signature = Q_FUNC_INFO;
    auto const refused = [this, signature](char const *what) {
        reloadCategories(true);
        updateBeveragesVisibility();
        emit categoriesChanged();
        emit isDisplayNotEditedChanged();
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << signature << ": refused to store" << what;
    };

    if (mode == DirectSelectionSettings::DirectOnly || mode == DirectSelectionSettings::Mixed) {
        if (!direct) {
            auto *category = new Category(this);
            category->setStatus(DatabaseObject::New);
            category->setCategoryType(Category::DirectSelection);
            category->setTitle(tr("DIRECT SELECTION"));
            m_categories.append(category);
            if (!saveCategory(category)) {
                m_categories.removeAll(category);
                m_displayedCategories.removeAll(category);
                category->deleteLater();
                refused("the direct-selection category");
                return;
            }
            direct = directSelectionCategory();
            if (!direct)
                return;
        }
        bool changed = false;
        if (!direct->isDisplayed()) {
            direct->setIsDisplayed(true);
            changed = true;
        }
        HardwareEnvironment::MachineModel const model
            = gHardwareEnv ? gHardwareEnv->machineModel() : HardwareEnvironment::MachineModel(-1);
        if (mode == DirectSelectionSettings::Mixed
            && (model == HardwareEnvironment::VeltaMiravel || model == HardwareEnvironment::NewFenzo)) {
            direct->setRows(6);
            // The save stores the display and reloads the lists.
            if (!saveCategory(direct)) {
                refused("the direct-selection category");
                return;
            }
            if (changed && !saveCategoriesDisplay())
                refused("the categories display");
            return;
        }
        if (mode == DirectSelectionSettings::DirectOnly) {
            for (Category *category : QList<Category *>(m_displayedCategories)) {
                if (category->categoryType() != Category::DirectSelection && category->isDisplayed()) {
                    hideCategory(category);
                    changed = true;
                }
            }
        }
        if (changed && !saveCategoriesDisplay())
            refused("the categories display");
    } else if (mode == DirectSelectionSettings::CategoryOnly) {
        if (direct && direct->isDisplayed()) {
            direct->setIsDisplayed(false);
            if (!saveCategoriesDisplay())
                refused("the categories display");
        }
    }
}

// The unsaved-changes check

BeveragesEditor::StoredDisplay::~StoredDisplay() { clear(); }

void BeveragesEditor::StoredDisplay::clear()
{
    qDeleteAll(categories);
    categories.clear();
    valid = false;
}

void BeveragesEditor::forgetStoredDisplay() { m_storedDisplay.clear(); }

BeveragesEditor::StoredDisplay const &BeveragesEditor::storedDisplay() const
{
    int const configurationId = m_loader.configurationId();
    if (m_storedDisplay.valid && m_storedDisplay.configurationId == configurationId
        && m_storedDisplay.group == m_configurationGroupUrl)
        return m_storedDisplay;
    m_storedDisplay.clear();
    // The loader reads only; it is not part of the editor's observable state.
    auto &loader = const_cast<EditorConfigurationLoader &>(m_loader);
    m_storedDisplay.categories = loader.loadBeverageCategories(
        configurationId, nullptr, &m_storedDisplay.rows, &m_storedDisplay.columns, &m_storedDisplay.enabled);
    m_storedDisplay.configurationId = configurationId;
    m_storedDisplay.group = m_configurationGroupUrl;
    m_storedDisplay.valid = true;
    return m_storedDisplay;
}

bool BeveragesEditor::isDisplayNotEdited() const
{
    if (!gCoreEnv || !gCoreEnv->hasConfiguration())
        return true;
    StoredDisplay const &stored = storedDisplay();
    if (stored.rows != m_categoriesRows || stored.columns != m_categoriesColumns
        || stored.enabled != m_categoriesEnabled)
        return false;
    if (stored.categories.size() != m_categories.size() + 1)
        return false;
    for (Category *storedCategory : stored.categories) {
        if (storedCategory->isDefault()) {
            if (!m_defaultCategory || !(*m_defaultCategory == *storedCategory))
                return false;
            // The products arranged for the default category (categories off) count as well.
            if (m_defaultCategory == m_selectedCategory && areBeveragesModifiedInSelectedCategory(storedCategory))
                return false;
            continue;
        }
        auto const equal = std::find_if(m_categories.cbegin(), m_categories.cend(),
            [storedCategory](Category const *category) { return category && *category == *storedCategory; });
        if (equal == m_categories.cend())
            return false;
        if (*equal == m_selectedCategory && areBeveragesModifiedInSelectedCategory(storedCategory))
            return false;
    }
    return !hasCategoriesOrderChanged();
}

bool BeveragesEditor::hasCategoriesOrderChanged() const
{
    int j = 0;
    for (Category const *displayed : m_displayedCategories) {
        while (j < m_categories.size() && isOfType(m_categories.at(j), Category::ColdProductType)
            && !m_categories.at(j)->isDisplayed())
            ++j;
        if (j >= m_categories.size() || m_categories.at(j) != displayed)
            return true;
        ++j;
    }
    return false;
}

// The products shown for the categories

bool BeveragesEditor::updateBeveragesVisibility()
{
    m_productsForCategoryModel->clearNoDelete();
    initializeProductsStatus();

    QList<Category *> lookedAt;
    if (m_selectedCategory) {
        lookedAt.append(m_selectedCategory);
    } else if (m_categoriesEnabled) {
        for (Category *category : qAsConst(m_displayedCategories)) {
            if (category != m_defaultCategory)
                lookedAt.append(category);
        }
    } else {
        lookedAt.append(m_defaultCategory);
    }

    for (Category *category : qAsConst(lookedAt)) {
        if (!category) {
            LogFormatter(LogLevel::Error).log(Log::Beverage) << Q_FUNC_INFO << "Category is null";
            continue;
        }
        int const type = category->categoryType();
        if (type < Category::AnyType || type > Category::BestSeller || type == Category::FilterType
            || type == Category::RootType)
            continue;
        // The default category is what the customer sees while categories are off.
        bool const shown = category->isDisplayed() || (category == m_defaultCategory && !m_categoriesEnabled);
        for (int id : category->productsId()) {
            Product *product = nullptr;
            switch (type) {
            case Category::ColdProductType:
                product = productWithId(m_snacksModel, id);
                break;
            case Category::PromotionType:
                product = productWithId(m_promotionManager->promotionsModel(), id);
                break;
            case Category::CoffeeToGoType:
                product = productWithId(m_coffeeToGoModel, id);
                break;
            default:
                product = productWithId(m_beveragesModel, id);
                if (!product)
                    product = productWithId(m_specialProductsModel, id);
                if (!product)
                    product = productWithId(m_promotionManager->promotionsModel(), id);
                break;
            }
            if (!product)
                product = m_placeholderBeverage;
            if (m_selectedCategory)
                m_productsForCategoryModel->appendRow(product);
            if (shown)
                product->setIsDisplayed(true);
        }
    }
    m_productsForCategoryModel->emitInvalidateProxies();
    emit isDisplayNotEditedChanged();
    return true;
}

int BeveragesEditor::retrieveInsertIndexByType(int type) const
{
    if (type == Category::ColdProductType && hasRootCategoryDisplayed()) {
        auto const root = std::find_if(m_displayedCategories.cbegin(), m_displayedCategories.cend(),
            [](Category const *category) { return isOfType(category, Category::RootType); });
        if (root != m_displayedCategories.cend()) {
            int const rootPosition = int(root - m_displayedCategories.cbegin());
            if (!Machine::isTossani())
                return rootPosition;
            for (int position = rootPosition + 1; position < m_displayedCategories.size(); ++position) {
                if (!isOfType(m_displayedCategories.at(position), Category::ColdProductType))
                    return position - 1;
            }
            return rootPosition;
        }
    }
    if (m_displayedCategories.isEmpty())
        return -1;
    return m_displayedCategories.size() - (isOfType(m_displayedCategories.last(), Category::DirectSelection) ? 2 : 1);
}
