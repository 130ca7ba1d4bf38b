#pragma once

#include "ztcore_export.h"

#include <QLocale>
#include <QMap>
#include <QString>

// An untranslated text of one kind with its translations.
class ZTCORE_EXPORT TypedString
{
public:
    // Kinds of configuration text; the numbers are stored in the group database.
    enum StringType
    {
        BeveragesNames = 0,
        NutritionalInfos = 1,
        RecipesNames = 2,
        PreparationStep = 3,
        CanisterNames = 4,
        CustomizationNames = 5,
        CupTypeName = 6,
        CategoryTitle = 7,
        Allergenic = 8,
        Users = 9,
        SnacksNames = 10,
        CanisterProductsNames = 11,
        CanisterIngredient = 12,
        ProductFilterTitle = 13,
        PromotionsNames = 14,
        CategoryDescription = 15,
        CoffeeToGoNames = 16,
        UpsellingNames = 17,
        GlobalAllergens = 18,
        Questionnaire = 19,
        WebViewsNames = 20,
        PaymentNames = 21,
        CapsulesBannerText = 22,
        GrainsBannerText = 23,
        BioBannerText = 24,
        LoyaltyValidityText = 25,
        LoyaltyInfoText = 26
    };

    TypedString(QString const &originalString, StringType type)
        : m_originalString(originalString)
        , m_stringType(type)
    {
    }

    QString originalString() const { return m_originalString; }
    int stringType() const { return m_stringType; }
    QMap<QLocale::Language, QString> translations() const { return m_translations; }
    void setTranslation(QLocale::Language language, QString const &text) { m_translations.insert(language, text); }

private:
    QString m_originalString;
    StringType m_stringType;
    QMap<QLocale::Language, QString> m_translations;
};
