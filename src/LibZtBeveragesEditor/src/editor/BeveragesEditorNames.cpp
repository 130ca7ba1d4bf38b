// Translated names of the selected products, nutritional information and test dispensings.
#include "BeveragesEditor.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "product/CanisterProduct.h"
#include "product/CanisterProductManager.h"
#include "product/NutritionalInformation.h"
#include "product/ProductFilter.h"
#include "recipes/Canister.h"
#include "translation/TranslationsManager.h"

#include <QSet>

#include <memory>
#include <tuple>

namespace {

// The string type of a product kind's names; -1 for a kind without one.
int nameStringType(int type)
{
    // The range is tested on the plain int before the cast, because the value comes from the
    // callers unchecked; anything outside these two bounds ends as -1 and is not cast.
    if (type < Product::NoProductType || type > Product::UpsellingType)
        return -1;
    // An empty optional becomes -1 too, so the caller needs just one test, stringType < 0, for a
    // bad type and for a type without names.
    std::optional<TypedString::StringType> const stringType = Product::namesStringType(Product::ProductType(type));
    return stringType ? int(*stringType) : -1;
}

// The translations of the current group with the language the GUI shows; false when one is missing.
bool translationContext(TranslationsManager **translations, QLocale::Language *language, char const *signature)
{
    // Without a core environment or configuration the function gives up silently; a missing group
    // or language is logged further down. The output parameters are written only on the way to
    // true, so on false the caller's initial values stand.
    if (!gCoreEnv || !gCoreEnv->hasConfiguration())
        return false;
    ConfigurationManager *configurations = gCoreEnv->configurationManager();
    ConfigurationGroup *group = configurations ? configurations->configurationGroup() : nullptr;
    // Each look-up tests the pointer it depends on, so a gap anywhere in the chain ends as a null
    // that the single check below catches.
    GuiManager *manager = gGuiEnv ? gGuiEnv->guiManager() : nullptr;
    GuiLanguage const *current = manager ? manager->currentLanguage() : nullptr;
    if (!group || !current) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << signature << "No configuration group or no current language";
        return false;
    }
    *translations = group->translationsManager();
    *language = current->language();
    return true;
}

// Adds the text as the key's translation when it differs from the stored one; true when it was added.
bool addChangedTranslation(QString const &key, TypedString::StringType type, QString const &text, char const *signature)
{
    TranslationsManager *translations = nullptr;
    QLocale::Language language = QLocale::AnyLanguage;
    if (!translationContext(&translations, &language, signature))
        return false;
    // Comparing first matters because the callers mark their product modified or emit a change on
    // true. Entering "Espresso" where "Espresso" is already the translation returns false and
    // leaves the product's status alone.
    if (translations->translate(key, language, type) == text)
        return false;
    // Nothing is saved here. The text stays with the translations manager until a product save
    // reaches saveTranslations().
    translations->addTranslation(key, type, language, text, false);
    return true;
}

} // namespace

// Translated names

void BeveragesEditor::setCurrentProductTranslatedName(QString const &name, int type)
{
    // The product's own name() is the key of the translation and does not change here; only the
    // text for the GUI's current language does.
    Product *product = selectedProductByType(type);
    int const stringType = nameStringType(type);
    if (!product || stringType < 0)
        return;
    // The status has to change along with the text: the save methods skip the write for a product
    // that is still NotModified, and the translations would not be saved with it.
    if (addChangedTranslation(product->name(), TypedString::StringType(stringType), name, Q_FUNC_INFO))
        product->setStatus(DatabaseObject::Modified);
}

void BeveragesEditor::setCurrentCanisterProductTranslatedName(QString const &newTranslation)
{
    CanisterProduct *product = selectedCanisterProduct();
    if (!product)
        return;
    // Same path as for the other products, but with a fixed string type, so no type look-up can
    // fail here.
    if (addChangedTranslation(product->name(), TypedString::CanisterProductsNames, newTranslation, Q_FUNC_INFO))
        product->setStatus(DatabaseObject::Modified);
}

void BeveragesEditor::setCurrentProductFilterTranslatedName(QString const &name, ProductFilter *filter)
{
    if (!filter)
        return;
    // A filter gets no status change here, only the notification, and only when the text really
    // differs.
    if (addChangedTranslation(filter->name(), TypedString::ProductFilterTitle, name, Q_FUNC_INFO))
        filter->emitTranslatedNameChanged();
}

// Nutritional information

bool BeveragesEditor::loadSnackNutritionalInformation(Snack *snack)
{
    return m_loader.loadSnackNutritionalInformation(snack);
}

// The nutritional loaders and the reload hand over to m_loader unchanged; its result is the
// caller's result.
bool BeveragesEditor::loadCoffeeToGoNutritionalInformation(CoffeeToGoProduct *product)
{
    return m_loader.loadCoffeeToGoNutritionalInformation(product);
}

bool BeveragesEditor::loadCanisterProductNutritionalInformation(CanisterProduct *product)
{
    return m_loader.loadCanisterProductNutritionalInformation(product);
}

bool BeveragesEditor::reloadCanisterProductNutritionalInformation(CanisterProduct *product)
{
    return m_loader.reloadCanisterProductNutritionalInformation(product);
}

bool BeveragesEditor::loadNutritionalInformation(Canister *canister)
{
    return m_loader.loadNutritionalInformation(canister);
}

bool BeveragesEditor::saveNutritionalInformationData(Canister *canister)
{
    // A null canister and one whose entries do not pass its own validity test are refused alike,
    // before the loader is called.
    if (!canister || !canister->nutritionalInformationsValid()) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Invalid nutritional information";
        return false;
    }
    QList<NutritionalInformation *> const entries = canister->nutritionalInformationList();
    return m_loader.saveNutritionalInformationData(entries);
}

bool BeveragesEditor::addNewNutritionalInformationData()
{
    // The new id is one above the highest id in the first canister's list: ids 0, 3 and 5 raise it
    // to 1, 4 and then 6. It stays 0 when there are no canisters or that list is empty.
    int id = 0;
    if (!m_canisters.isEmpty() && m_canisters.first()) {
        for (NutritionalInformation const *entry : m_canisters.first()->nutritionalInformationList())
            id = qMax(id, entry->id() + 1);
    }

    // This entry is a template that lives until the function returns. It is written to the store,
    // and the canisters later get copies of it, not the entry itself.
    auto const entry = std::make_unique<NutritionalInformation>();
    entry->setId(id);
    // The kind and its value rows are stored together; the canisters take the entry once they are.
    bool const own = openStore();
    // The kind is written before the value rows that refer to its id. On failure closeStore() gets
    // false, which rolls back a transaction opened here or leaves that to the caller who opened
    // it.
    if (!m_loader.addNewNutritionalInformationData(entry.get())) {
        closeStore(own, false);
        return false;
    }
    // One value row per canister product, even when two canisters hold the same product.
    QSet<int> linked;
    bool stored = true;
    // Canisters holding products 4, 7 and 4 lead to two rows, one for 4 and one for 7; the set
    // skips the repeat.
    for (Canister const *canister : qAsConst(m_canisters)) {
        if (!canister || linked.contains(canister->productId()))
            continue;
        linked.insert(canister->productId());
        if (!m_loader.addNewNutritionalInformation(id, canister->productId())) {
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                << Q_FUNC_INFO << "Failed to link nutritional info" << id << "to product" << canister->productId();
            // One failed link is enough to give up the whole entry: the flag goes to closeStore(),
            // so the kind and the rows linked so far are not kept.
            stored = false;
            break;
        }
    }
    // Closing can fail as well, even when each write succeeded. The canisters are changed only
    // after this point, so memory does not run ahead of the store.
    if (!closeStore(own, stored))
        return false;
    for (Canister *canister : qAsConst(m_canisters)) {
        if (!canister)
            continue;
        // Here a repeated product is not skipped: each canister needs an object of its own in its
        // list, starting with value 0.
        auto *added = new NutritionalInformation(entry.get());
        added->setValue(0);
        canister->addNutritionalInformation(added);
    }
    return true;
}

bool BeveragesEditor::deleteNutritionalInformationData(int id)
{
    // The stored data goes first; if that fails, the canisters' lists are left as they were.
    if (!m_loader.deleteNutritionalInformationData(id))
        return false;
    for (Canister *canister : qAsConst(m_canisters)) {
        if (!canister)
            continue;
        for (NutritionalInformation *entry : canister->nutritionalInformationList()) {
            // In memory only: the entry comes from this canister's own list, so it is found there.
            if (entry && entry->id() == id)
                std::ignore = canister->deleteNutrionalInformation(entry);
        }
    }
    return true;
}

bool BeveragesEditor::reloadCanisterProductsNutritionalInformation()
{
    ListModel *model = m_canisterProductManager->canisterProducts();
    // The result stays false until one product has been reloaded, so an empty model, or one whose
    // products all have empty lists, also returns false.
    bool result = false;
    for (int row = 0; row < model->rowCount(); ++row) {
        auto *product = qobject_cast<CanisterProduct *>(model->at(row));
        if (!product || product->nutritionalInformationList().isEmpty())
            continue;
        // The first failure ends the loop. Products reloaded before it keep their new values.
        result = m_loader.reloadCanisterProductNutritionalInformation(product);
        if (!result) {
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                << Q_FUNC_INFO << "Failed to load nutritional info for ingredient id #" << product->dbId()
                << " name: " << product->name();
            return false;
        }
    }
    return result;
}

// Test dispensing

bool BeveragesEditor::erogateTestBeverageOfType(int type, Beverage *beverage, Recipe *recipe)
{
    // The test dispensings return false without a core environment; otherwise its answer is passed
    // on.
    return gCoreEnv && gCoreEnv->erogateTestBeverageOfType(type, beverage, recipe);
}

bool BeveragesEditor::erogateTestSnackProduct(Snack *snack)
{
    return gCoreEnv && gCoreEnv->erogateTestSnackProduct(snack);
}

bool BeveragesEditor::erogateTestCoffeeToGoProduct(CoffeeToGoProduct *product)
{
    return gCoreEnv && gCoreEnv->erogateTestCoffeeToGoProduct(product);
}

bool BeveragesEditor::erogateTestSpecialProduct(SpecialProduct *product)
{
    return gCoreEnv && gCoreEnv->erogateTestSpecialProduct(product);
}
