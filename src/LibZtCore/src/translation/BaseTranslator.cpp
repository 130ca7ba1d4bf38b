/*
 * Answers Qt's translation requests from several sources in a fixed order. Sample mode comes first
 * and bypasses the rest. A disambiguation starting with '$' marks a typed string, which the loaded
 * configuration group answers, or the translation file if the name is unknown or no group is
 * loaded. Other texts are looked up in the translation file under their full context, then under
 * the context without its namespaces.
 */
#include "translation/BaseTranslator.h"

#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "translation/TranslationsManager.h"

#include "ZtAssert.h"

#include <QHash>

namespace {

// The table is built on the first call and shared from then on. Its address stays the same and it
// is const, so iterators obtained through separate calls may be compared with each other.
QHash<QString, TypedString::StringType> const *disambiguationTypes()
{
    static QHash<QString, TypedString::StringType> const types {
        { QStringLiteral("$User:Beverage"), TypedString::BeveragesNames },
        { QStringLiteral("$User:NutritionalInformations"), TypedString::NutritionalInfos },
        { QStringLiteral("$User:Recipe"), TypedString::RecipesNames },
        { QStringLiteral("$User:PreparationStep"), TypedString::PreparationStep },
        { QStringLiteral("$User:Canisters"), TypedString::CanisterNames },
        { QStringLiteral("$User:Customization"), TypedString::CustomizationNames },
        { QStringLiteral("$User:CupType"), TypedString::CupTypeName },
        { QStringLiteral("$User:Category"), TypedString::CategoryTitle },
        { QStringLiteral("$User:Allergenic"), TypedString::Allergenic },
        { QStringLiteral("$User:TechnicalUser"), TypedString::Users },
        { QStringLiteral("$User:Snack"), TypedString::SnacksNames },
        { QStringLiteral("$User:Ingredients"), TypedString::CanisterProductsNames },
        { QStringLiteral("$User:CanisterIngredients"), TypedString::CanisterIngredient },
        { QStringLiteral("$User:ProductFilter"), TypedString::ProductFilterTitle },
        { QStringLiteral("$User:Promotions"), TypedString::PromotionsNames },
        { QStringLiteral("$User:CategoryDescription"), TypedString::CategoryDescription },
        { QStringLiteral("$User:CoffeeToGoProduct"), TypedString::CoffeeToGoNames },
        { QStringLiteral("$User:UpsellingProduct"), TypedString::UpsellingNames },
        { QStringLiteral("$User:GlobalAllergensInfo"), TypedString::GlobalAllergens },
        { QStringLiteral("$User:Questionnaire"), TypedString::Questionnaire },
        { QStringLiteral("$User:WebViewsNames"), TypedString::WebViewsNames },
        { QStringLiteral("$User:PaymentNames"), TypedString::PaymentNames },
        { QStringLiteral("$User:Banner:Capsules"), TypedString::CapsulesBannerText },
        { QStringLiteral("$User:Banner:Grains"), TypedString::GrainsBannerText },
        { QStringLiteral("$User:Banner:Bio"), TypedString::BioBannerText },
        { QStringLiteral("$User:Loyalty:ValidityText"), TypedString::LoyaltyValidityText },
        { QStringLiteral("$User:Loyalty:InfoText"), TypedString::LoyaltyInfoText },
    };
    return &types;
}

// The typed-string translations of the loaded configuration group; null without a loaded group.
TranslationsManager *loadedGroupTranslations(bool *groupLoaded)
{
    // A null result has two meanings, a group without translations or no group at all; groupLoaded
    // tells them apart, and translate() treats them differently.
    ConfigurationManager const *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    ConfigurationGroup const *group = manager ? manager->configurationGroup() : nullptr;
    *groupLoaded = group != nullptr;
    return group ? group->translationsManager() : nullptr;
}

} // namespace

BaseTranslator::BaseTranslator(QObject *parent)
    : CoreTranslator(parent)
{
}

QString BaseTranslator::translate(char const *context, char const *sourceText, char const *disambiguation, int n) const
{
    // Ahead of the lookups, so that in this mode even a text with a translation gets its sample.
    if (sampleMode() == FillAll)
        return sampleTranslation(context, sourceText, disambiguation, n);
    if (disambiguation && disambiguation[0] == '$') {
        QString const name = QString::fromUtf8(disambiguation);
        // The '$' is part of the key: "$User:Recipe" finds RecipesNames. An unknown name is no
        // error here, unlike in disambiguationType, and goes on to the translation file.
        auto const type = disambiguationTypes()->constFind(name);
        if (type != disambiguationTypes()->constEnd()) {
            bool groupLoaded = false;
            TranslationsManager const *translations = loadedGroupTranslations(&groupLoaded);
            if (groupLoaded) {
                // A loaded group has the last word within this translator: a text it lacks is not
                // looked up in the translation file. The count n takes no part, so typed strings
                // get no plural forms here.
                QString const answer = translations
                    ? translations->translate(QString::fromUtf8(sourceText), language(), type.value())
                    : QString();
                // An empty translation counts as none: the next translator answers.
                return answer.isEmpty() ? QString() : answer;
            }
        }
        // The name without its '$' serves as the context: "$User:Recipe" is looked up under
        // "User:Recipe" with an empty disambiguation. The given context is not used, and no second
        // lookup without namespaces follows.
        return QTranslator::translate(disambiguation + 1, sourceText, "", n);
    }
    QString const found = QTranslator::translate(context, sourceText, disambiguation, n);
    // QTranslator returns a null string for a text it lacks; an empty but non-null one counts as
    // found.
    if (!found.isNull())
        return found;
    return translateSkippingNamespaces(context, sourceText, disambiguation, n);
}

QString BaseTranslator::translateSkippingNamespaces(
    char const *context, char const *sourceText, char const *disambiguation, int n) const
{
    if (!context)
        return QString();
    QByteArray const full(context);
    int const separator = full.lastIndexOf("::");
    // Without a namespace the lookup would repeat the one that has just failed.
    if (separator < 0)
        return QString();
    // For "core::test::ProcedureManager" the last separator is at 10, so the text from 12 on,
    // "ProcedureManager", becomes the context.
    QByteArray const last = full.mid(separator + 2);
    return QTranslator::translate(last.constData(), sourceText, disambiguation, n);
}

TypedString::StringType BaseTranslator::disambiguationType(QString const &disambiguationName)
{
    auto const *DISAMBIGUATION_TYPES = disambiguationTypes();
    if (!DISAMBIGUATION_TYPES->contains(disambiguationName)) {
        printAssertMsg("DISAMBIGUATION_TYPES->contains(disambiguationName)",
            QStringLiteral("Unknown disambiguation name: %1").arg(disambiguationName),
            "src/LibZtCore/src/translation/basetranslator", 52);
        // After the report an unknown name is treated as a beverage name, so a caller can't tell
        // it from "$User:Beverage" by the result.
        return TypedString::BeveragesNames;
    }
    return DISAMBIGUATION_TYPES->value(disambiguationName);
}
