#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "ztkio_export.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace kio {
namespace staticsettings {

// The languages of the customer and technician interfaces, and the translations of configuration texts.
class ZTKIO_EXPORT Languages : public QObject
{
    Q_OBJECT

public:
    // The kind of a translatable text.
    enum class StringType : std::int32_t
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
        PaymentNames = 21
    };

    // A language of 0 is not set; the three reserved members stay empty.
    struct Settings
    {
        QLocale::Language defaultUserLanguage = QLocale::AnyLanguage;
        QLocale::Language defaultTechnicianLanguage = QLocale::AnyLanguage;
        QLocale::Language currentLanguage = QLocale::AnyLanguage;
        nonstd::optional_lite::optional<std::int32_t> reserved1;
        nonstd::optional_lite::optional<std::int32_t> reserved2;
        nonstd::optional_lite::optional<std::int32_t> reserved3;
        std::vector<QLocale::Language> availableLanguages;
        std::vector<QLocale::Language> selectedLanguages;
    };

    explicit Languages(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Settings settings() const = 0;
    virtual bool setSettings(Settings const &settings) = 0;
    virtual std::vector<kio::Translation> getStringTranslations(
        QString const &key, std::vector<QLocale::Language> const &languages, StringType type) const = 0;

signals:
    void languageChanged();
};

} // namespace staticsettings
} // namespace kio
