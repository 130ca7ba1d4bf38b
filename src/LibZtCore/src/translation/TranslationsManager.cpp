/*
 * Owns the typed strings in one list, m_typedStrings, in the order they were added; everything
 * else is derived from it. Look-ups go through an index built on demand, while the lists given to
 * QML are refilled from the main list at each read. Whatever takes a typed string out of the list
 * must also forget the index and take the pointer out of the derived lists, since deletion is only
 * deferred. Edits stay in memory until save or replaceTranslations stores them through the
 * configuration group; discard reads the stored state again.
 */
#include "translation/TranslationsManager.h"

#include "TechnicalUser.h"
#include "banner/BannerManager.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CoreSettings.h"
#include "configuration/CupType.h"
#include "configuration/TechnicalSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "loyalty/Manager.h"
#include "product/Beverage.h"
#include "product/CanisterProduct.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "product/ProductFilter.h"
#include "product/Snack.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/Recipe.h"

#include <algorithm>

namespace {

// The data pointer is the list that readOnlyList put there, so the cast has to match the type used
// there.
int typedStringCount(QQmlListProperty<TypedString> *property)
{
    return static_cast<QList<TypedString *> *>(property->data)->count();
}

TypedString *typedStringAt(QQmlListProperty<TypedString> *property, int index)
{
    // QList::at does not extend the list: the index has to lie below typedStringCount.
    return static_cast<QList<TypedString *> *>(property->data)->at(index);
}

// The non-empty texts only.
QSet<QString> withoutEmpty(QSet<QString> texts)
{
    // A null and an empty QString compare equal, so this one removal drops both.
    texts.remove(QString());
    return texts;
}

} // namespace

TranslationsManager::TranslationsManager(QObject *parent)
    : QObject(parent)
{
    // The search result is published with searchStringChanged as its notification, so a changed
    // model has to raise that signal too, or the search list would keep showing the old typed
    // strings.
    connect(this, &TranslationsManager::modelChanged, this, &TranslationsManager::searchStringChanged);
}

// Typed strings made by collect are not given this object as parent, so they are disposed of
// through the list and not left to the QObject child clean-up.
TranslationsManager::~TranslationsManager() { deleteTypedStrings(); }

// Answers from the index, filling it first when it has been forgotten. Being const, it can do so
// only because the index and its flag are mutable. No match gives null, the default of
// QHash::value.
TypedString *TranslationsManager::find(QString const &original, int type) const
{
    if (!m_indexed) {
        m_index.clear();
        m_index.reserve(m_typedStrings.size());
        // Backwards, as insert replaces: of two alike the first added stays.
        for (auto it = m_typedStrings.crbegin(); it != m_typedStrings.crend(); ++it)
            m_index.insert(qMakePair((*it)->stringType(), (*it)->originalString()), *it);
        m_indexed = true;
    }
    return m_index.value(qMakePair(type, original));
}

void TranslationsManager::append(TypedString *typed)
{
    // Every typed string that enters the list for the first time has to come through here,
    // otherwise later changes of its text or kind would leave a stale key in the index.
    m_typedStrings.append(typed);
    // Text and kind are writable from the translation page.
    connect(typed, &TypedString::originalStringChanged, this, &TranslationsManager::forgetIndex);
    connect(typed, &TypedString::stringTypeChanged, this, &TranslationsManager::forgetIndex);
    // A valid index is extended instead of rebuilt. A key already present is left alone, so the
    // first added typed string goes on being the one found. Without a valid index nothing is done,
    // as the next find builds it from the whole list.
    if (m_indexed) {
        auto const key = qMakePair(typed->stringType(), typed->originalString());
        if (!m_index.contains(key))
            m_index.insert(key, typed);
    }
}

void TranslationsManager::reloadTranslator()
{
    if (gCoreEnv)
        gCoreEnv->translator()->updateTranslations();
}

// Empties the list and everything derived from it. Deletion is deferred because views may still
// hold the objects, so each list must be cleared here for no pointer to outlive its object. No
// signal is sent; that is left to the caller.
void TranslationsManager::deleteTypedStrings()
{
    for (TypedString *typed : qAsConst(m_typedStrings))
        typed->deleteLater();
    m_typedStrings.clear();
    forgetIndex();
    for (auto &list : m_typeLists)
        list.clear();
    m_searched.clear();
}

void TranslationsManager::addTranslation(QString const &original, TypedString::StringType type,
    QLocale::Language language, QString const &translation, bool emitSignal)
{
    // A known text returns here, so emitSignal has an effect only when a new typed string is made.
    if (TypedString *typed = find(original, type)) {
        typed->addTranslation(language, translation);
        return;
    }
    auto *typed = new TypedString(original, type, false, this);
    typed->addTranslation(language, translation);
    append(typed);
    if (emitSignal) {
        emit modelChanged();
        reloadTranslator();
    }
}

void TranslationsManager::addTranslation(
    QString const &original, TypedString::StringType type, QLocale::Language language, QString const &translation)
{
    addTranslation(original, type, language, translation, true);
}

// Takes out only the first typed string of the text and kind; if there is a second one alike, find
// answers that one from then on. With emitSignal the signal and the reload follow even when
// nothing matched.
void TranslationsManager::removeTranslations(QString const &original, int type, bool emitSignal)
{
    if (TypedString *typed = find(original, type)) {
        m_typedStrings.removeOne(typed);
        forgetIndex();
        // The object lives on until the event loop deletes it; cut off, its late changes no longer
        // reach this manager.
        typed->disconnect(this);
        // The per-kind lists and the search result are rebuilt at their next read; until then no stale pointer
        // is left in them.
        for (auto &list : m_typeLists)
            list.removeAll(typed);
        m_searched.removeAll(typed);
        typed->deleteLater();
    }
    if (emitSignal) {
        emit modelChanged();
        reloadTranslator();
    }
}

QString TranslationsManager::translate(
    QString const &original, QLocale::Language language, TypedString::StringType type) const
{
    TypedString const *typed = find(original, type);
    return typed ? typed->getTranslation(language) : QString();
}

QList<TypedString *> TranslationsManager::typedStringsFromType(TypedString::StringType type) const
{
    QList<TypedString *> result;
    for (TypedString *typed : m_typedStrings) {
        if (typed->stringType() == type)
            result.append(typed);
    }
    // Stable, so that of two alike the first is the one the look-ups answer.
    std::stable_sort(result.begin(), result.end(), [](TypedString const *left, TypedString const *right) {
        return left->originalString() < right->originalString();
    });
    return result;
}

QHash<int, QHash<QString, TypedString *>> TranslationsManager::typedStringsHierarchicHash() const
{
    QHash<int, QHash<QString, TypedString *>> hash;
    // insert replaces, so of two alike the later one is kept here, whereas find answers the first.
    for (TypedString *typed : m_typedStrings)
        hash[typed->stringType()].insert(typed->originalString(), typed);
    return hash;
}

QQmlListProperty<TypedString> TranslationsManager::readOnlyList(QList<TypedString *> *list)
{
    // With only a count and an at function QML can read the list but not append to it or clear it.
    // The property keeps the bare pointer, so the list has to be a member that lives as long as
    // this object.
    return QQmlListProperty<TypedString>(this, list, &typedStringCount, &typedStringAt);
}

// Refills the kind's own list at each read, so reading one kind leaves the lists of the others
// alone. A property handed out earlier for the same kind points to the same list and sees the new
// content. The kind is used as array index and has to lie below StringTypeCount.
QQmlListProperty<TypedString> TranslationsManager::listProperty(TypedString::StringType type)
{
    QList<TypedString *> &list = m_typeLists[std::size_t(type)];
    list = typedStringsFromType(type);
    return readOnlyList(&list);
}

// Searches anew at each read, so changed search languages count from the next read on. A typed
// string matches by its original text or by its translation in either language, ignoring case. The
// result keeps the order of adding and is not sorted; an empty search string gives an empty list.
QQmlListProperty<TypedString> TranslationsManager::searchedTypedStrings()
{
    m_searched.clear();
    if (!m_searchString.isEmpty()) {
        for (TypedString *typed : qAsConst(m_typedStrings)) {
            if (typed->originalString().contains(m_searchString, Qt::CaseInsensitive)
                || typed->getTranslation(m_firstSearchLanguage).contains(m_searchString, Qt::CaseInsensitive)
                || typed->getTranslation(m_secondSearchLanguage).contains(m_searchString, Qt::CaseInsensitive))
                m_searched.append(typed);
        }
    }
    return readOnlyList(&m_searched);
}

void TranslationsManager::setSearchString(QString const &text)
{
    // An unchanged text sends no signal, which spares the views a new search.
    if (text == m_searchString)
        return;
    m_searchString = text;
    emit searchStringChanged();
}

// This getter and those below differ only in the kind they pass on; each call filters and sorts
// the whole list again.
QQmlListProperty<TypedString> TranslationsManager::beveragesTypedStrings()
{
    return listProperty(TypedString::BeveragesNames);
}
QQmlListProperty<TypedString> TranslationsManager::nutritionalInfosTypedStrings()
{
    return listProperty(TypedString::NutritionalInfos);
}
QQmlListProperty<TypedString> TranslationsManager::recipesTypedStrings()
{
    return listProperty(TypedString::RecipesNames);
}
QQmlListProperty<TypedString> TranslationsManager::preparationStepsTypedStrings()
{
    return listProperty(TypedString::PreparationStep);
}
QQmlListProperty<TypedString> TranslationsManager::canistersTypedStrings()
{
    return listProperty(TypedString::CanisterNames);
}
// addMissingStringFromConfiguration collects no texts of this kind, so it neither adds to this
// list nor marks its entries used.
QQmlListProperty<TypedString> TranslationsManager::customizationsTypedStrings()
{
    return listProperty(TypedString::CustomizationNames);
}
QQmlListProperty<TypedString> TranslationsManager::cupTypesTypedStrings()
{
    return listProperty(TypedString::CupTypeName);
}
QQmlListProperty<TypedString> TranslationsManager::categoryTypedStrings()
{
    return listProperty(TypedString::CategoryTitle);
}
QQmlListProperty<TypedString> TranslationsManager::allergenicsTypedStrings()
{
    return listProperty(TypedString::Allergenic);
}
QQmlListProperty<TypedString> TranslationsManager::usersTypedStrings() { return listProperty(TypedString::Users); }
QQmlListProperty<TypedString> TranslationsManager::snacksTypedStrings()
{
    return listProperty(TypedString::SnacksNames);
}
QQmlListProperty<TypedString> TranslationsManager::canisterProductsTypedStrings()
{
    return listProperty(TypedString::CanisterProductsNames);
}
QQmlListProperty<TypedString> TranslationsManager::canisterIngredientsTypedStrings()
{
    return listProperty(TypedString::CanisterIngredient);
}
QQmlListProperty<TypedString> TranslationsManager::productFiltersTypedStrings()
{
    return listProperty(TypedString::ProductFilterTitle);
}
QQmlListProperty<TypedString> TranslationsManager::promotionsTypedStrings()
{
    return listProperty(TypedString::PromotionsNames);
}
QQmlListProperty<TypedString> TranslationsManager::categoryDescriptionTypedStrings()
{
    return listProperty(TypedString::CategoryDescription);
}
QQmlListProperty<TypedString> TranslationsManager::coffeeToGoProductsTypedStrings()
{
    return listProperty(TypedString::CoffeeToGoNames);
}
QQmlListProperty<TypedString> TranslationsManager::upsellingTypedStrings()
{
    return listProperty(TypedString::UpsellingNames);
}
QQmlListProperty<TypedString> TranslationsManager::globalAllergensTypedStrings()
{
    return listProperty(TypedString::GlobalAllergens);
}
QQmlListProperty<TypedString> TranslationsManager::questionnaireTypedStrings()
{
    return listProperty(TypedString::Questionnaire);
}
QQmlListProperty<TypedString> TranslationsManager::webViewsTypedStrings()
{
    return listProperty(TypedString::WebViewsNames);
}
QQmlListProperty<TypedString> TranslationsManager::paymentTypedStrings()
{
    return listProperty(TypedString::PaymentNames);
}
QQmlListProperty<TypedString> TranslationsManager::bannerCapsulesTypedStrings()
{
    return listProperty(TypedString::CapsulesBannerText);
}
QQmlListProperty<TypedString> TranslationsManager::bannerGrainsTypedStrings()
{
    return listProperty(TypedString::GrainsBannerText);
}
QQmlListProperty<TypedString> TranslationsManager::bannerBioTypedStrings()
{
    return listProperty(TypedString::BioBannerText);
}
QQmlListProperty<TypedString> TranslationsManager::loyaltyValidityTextStrings()
{
    return listProperty(TypedString::LoyaltyValidityText);
}
QQmlListProperty<TypedString> TranslationsManager::loyaltyInfoTextStrings()
{
    return listProperty(TypedString::LoyaltyInfoText);
}

// Works on the hash made by the caller, not on find. Refused texts are only kept from being added:
// with the texts A and B, B refused and neither known, A is added and B is not; were B already
// known, it would be marked used like any other. New typed strings start as used and without
// translations.
void TranslationsManager::collect(QHash<int, QHash<QString, TypedString *>> &hash, TypedString::StringType type,
    QSet<QString> const &texts, QSet<QString> const &refused)
{
    QHash<QString, TypedString *> &ofType = hash[type];
    for (QString const &text : texts) {
        if (TypedString *typed = ofType.value(text)) {
            typed->setUsed(true);
        } else if (!refused.contains(text)) {
            auto *added = new TypedString(text, type, true);
            append(added);
            // Keeps the hash in step with the list, so that a further call for the same kind would
            // find the text and not add it twice.
            ofType.insert(text, added);
        }
    }
}

// Gathers the texts of the configuration into one set per kind, so that a name used twice counts
// once, and hands each set to collect. Without a configuration the used flags stay as they are and
// only the signal is sent.
void TranslationsManager::addMissingStringFromConfiguration()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration) {
        emit modelChanged();
        return;
    }
    // All flags are cleared first; whatever no collect call marks again is then known to be
    // unused.
    for (TypedString *typed : qAsConst(m_typedStrings))
        typed->setUsed(false);
    QHash<int, QHash<QString, TypedString *>> hash = typedStringsHierarchicHash();

    QSet<QString> beverages;
    for (Beverage const *beverage : configuration->beverages())
        beverages.insert(beverage->name());
    QSet<QString> snacks;
    for (Snack const *snack : configuration->snacks())
        snacks.insert(snack->name());
    QSet<QString> coffeeToGo;
    for (CoffeeToGoProduct const *product : configuration->coffeeToGoProducts())
        coffeeToGo.insert(product->name());
    QSet<QString> recipes;
    QSet<QString> steps;
    for (Recipe const *recipe : configuration->recipes()) {
        recipes.insert(recipe->name());
        for (AbstractPreparationStep const *step : recipe->preparationStepsConst())
            steps.insert(step->description());
    }
    QSet<QString> users;
    for (TechnicalUser const *user : configuration->technicalSettings()->users())
        users.insert(user->name());
    QSet<QString> filters;
    for (ProductFilter const *filter : configuration->productFilterList())
        filters.insert(filter->name());
    QSet<QString> canisters;
    QSet<QString> nutritionalInfos;
    QSet<QString> allergenics;
    QSet<QString> ingredients;
    // One pass over the canisters feeds four kinds: names, nutritional information, allergenics
    // and ingredients.
    for (Canister const *canister : configuration->canisters()) {
        canisters.insert(canister->name());
        for (NutritionalInformation const *information : canister->nutritionalInformationList())
            nutritionalInfos.insert(information->name());
        allergenics.insert(canister->allergenic());
        ingredients.insert(canister->ingredient());
    }
    // The settings may be null, which counts as having neither menu: no cup types and no canister
    // products are collected.
    CoreSettings const *settings = gCoreEnv->coreSettings();
    QSet<QString> cupTypes;
    if (settings && settings->hasCupTypeMenu()) {
        for (CupType const *cupType : configuration->cupTypes())
            cupTypes.insert(cupType->name());
    }
    bool const hasIngredientsMenu = settings && settings->hasIngredientsMenu();
    QSet<QString> canisterProducts;
    if (hasIngredientsMenu) {
        for (CanisterProduct const *product : configuration->canisterProducts())
            canisterProducts.insert(product->name());
    }
    QSet<QString> loyaltyValidity;
    QSet<QString> loyaltyInfo;
    if (core::loyalty::Manager const *loyalty = gCoreEnv->loyaltyManager()) {
        loyaltyValidity.insert(loyalty->loyaltyValidityText());
        loyaltyInfo.insert(loyalty->loyaltyInfoText());
    }

    collect(hash, TypedString::BeveragesNames, beverages);
    collect(hash, TypedString::RecipesNames, recipes);
    collect(hash, TypedString::PreparationStep, steps);
    collect(hash, TypedString::Users, users);
    collect(hash, TypedString::SnacksNames, snacks);
    collect(hash, TypedString::CoffeeToGoNames, coffeeToGo);
    collect(hash, TypedString::ProductFilterTitle, filters);
    collect(hash, TypedString::CanisterNames, canisters);
    collect(hash, TypedString::NutritionalInfos, nutritionalInfos);
    collect(hash, TypedString::Allergenic, withoutEmpty(allergenics));
    // The ingredients menu decides between two kinds: with it the canister products are collected,
    // without it the ingredients of the canisters. The empty set adds nothing and leaves known
    // ingredients marked unused.
    collect(hash, TypedString::CanisterIngredient, hasIngredientsMenu ? QSet<QString>() : withoutEmpty(ingredients));
    collect(hash, TypedString::CupTypeName, cupTypes);
    collect(hash, TypedString::CanisterProductsNames, canisterProducts);
    collect(
        hash, TypedString::GlobalAllergens, withoutEmpty({ configuration->generalSettings()->globalAllergensInfo() }));
    core::banner::BannerManager const *banners = configuration->generalSettings()->bannerManager();
    collect(hash, TypedString::CapsulesBannerText, banners->textBasenames(core::banner::BannerManager::CAPSULES));
    collect(hash, TypedString::GrainsBannerText, banners->textBasenames(core::banner::BannerManager::GRAINS));
    collect(hash, TypedString::BioBannerText, banners->textBasenames(core::banner::BannerManager::BIO));
    collect(hash, TypedString::LoyaltyValidityText, withoutEmpty(loyaltyValidity));
    collect(hash, TypedString::LoyaltyInfoText, withoutEmpty(loyaltyInfo));

    // Categories last, from a fresh load that is dropped once read; texts of default categories are not added.
    QSet<QString> titles;
    QSet<QString> descriptions;
    QSet<QString> defaultTitles;
    QSet<QString> defaultDescriptions;
    // The loaded categories belong to this method, which deletes them below; the sets hold copies
    // of the texts and stay valid.
    QList<Category *> const categories = configuration->getAllCategories(true);
    for (Category const *category : categories) {
        (category->isDefault() ? defaultTitles : titles).insert(category->title());
        (category->isDefault() ? defaultDescriptions : descriptions).insert(category->description());
    }
    qDeleteAll(categories);
    // Refused are the titles that only default categories have. With "Hot" in a normal category
    // and "Hot" and "Cold" in default ones, both are looked up, "Hot" is added if unknown, and
    // "Cold" is only marked used if it already exists.
    collect(hash, TypedString::CategoryTitle, withoutEmpty(titles + defaultTitles), defaultTitles - titles);
    collect(hash, TypedString::CategoryDescription, withoutEmpty(descriptions + defaultDescriptions),
        defaultDescriptions - descriptions);

    // Sent once, after all kinds are done. Nothing has been stored and the translator has not been
    // reloaded at this point; save does both.
    emit modelChanged();
}

bool TranslationsManager::save()
{
    ConfigurationManager const *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    ConfigurationGroup *group = manager ? manager->configurationGroup() : nullptr;
    if (!group || !group->saveTranslations())
        return false;
    reloadTranslator();
    return true;
}

// Changes the typed strings in memory first, then stores, and undoes the change if storing fails.
// Without a group it stops before touching anything. Neither outcome emits modelChanged.
bool TranslationsManager::replaceTranslations(
    QString const &original, TypedString::StringType type, QList<QPair<QLocale::Language, QString>> const &translations)
{
    ConfigurationManager const *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    ConfigurationGroup *group = manager ? manager->configurationGroup() : nullptr;
    if (!group)
        return false;
    // What the change touches, to put back when the store refuses it: each typed string of the text and kind,
    // with its place, used flag and translations.
    struct Held
    {
        TypedString *typed;
        bool used;
        QMap<QLocale::Language, QString> translations;
    };
    // Holds all typed strings that are alike, not just the first: once that one is removed,
    // addTranslation finds the next one alike and writes into it.
    QList<Held> held;
    for (TypedString *typed : qAsConst(m_typedStrings)) {
        if (typed->stringType() == type && typed->originalString() == original)
            held.append({ typed, typed->isUsed(), typed->translations() });
    }
    QList<TypedString *> const before = m_typedStrings;

    // Both steps run without signals, so no reload happens before the store has answered. The
    // first translation makes a new typed string at the end of the list if none alike is left; the
    // following ones find it.
    removeTranslations(original, type, false);
    for (auto const &translation : translations)
        addTranslation(original, type, translation.first, translation.second, false);
    if (group->saveTranslations(original, type)) {
        reloadTranslator();
        return true;
    }

    // The list as it was, with a copy in place of each touched typed string.
    QSet<TypedString *> const kept(before.cbegin(), before.cend());
    // Leaves m_typedStrings alone, because the loop below is walking through it.
    auto drop = [this](TypedString *typed) {
        typed->disconnect(this);
        for (auto &list : m_typeLists)
            list.removeAll(typed);
        m_searched.removeAll(typed);
        typed->deleteLater();
    };
    for (TypedString *typed : qAsConst(m_typedStrings)) {
        if (!kept.contains(typed))
            drop(typed);
    }
    // Rebuilds the old order from the saved list. If X, A, Y had become X, Y, N, then N has been
    // dropped above and the list ends as X, a copy of A, Y.
    m_typedStrings.clear();
    for (TypedString *typed : before) {
        auto const touched
            = std::find_if(held.cbegin(), held.cend(), [typed](Held const &entry) { return entry.typed == typed; });
        if (touched == held.cend()) {
            // Added directly and not through append, as its signals are still connected and would
            // otherwise be connected twice.
            m_typedStrings.append(typed);
            continue;
        }
        // The first one is already on its way out.
        if (touched != held.cbegin())
            drop(typed);
        // A copy is needed because the first typed string is already due for deletion and another
        // one alike may have taken new translations.
        auto *copy = new TypedString(original, type, touched->used, this);
        for (auto it = touched->translations.cbegin(); it != touched->translations.cend(); ++it)
            copy->addTranslation(it.key(), it.value());
        append(copy);
    }
    // The index may still name dropped typed strings, so it has to be built anew from the restored
    // list.
    forgetIndex();
    return false;
}

bool TranslationsManager::discard()
{
    // Cleared before loading, so no edited typed string is left when the stored ones are read.
    // Without a group the list therefore stays empty.
    deleteTypedStrings();
    ConfigurationManager const *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    ConfigurationGroup *group = manager ? manager->configurationGroup() : nullptr;
    bool const loaded = group && group->loadTranslations();
    // Sent whether or not the load succeeded, since the old typed strings are on their way out and
    // views have to read the lists again.
    emit modelChanged();
    reloadTranslator();
    return loaded;
}
