#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/staticsettings/Languages.h"
#include "translation/TypedString.h"

// The kinds of translatable text: the same numbers; the banner and loyalty texts have no counterpart.
template <> struct kuvim::SecureEnumTable<TypedString::StringType, kio::staticsettings::Languages::StringType, void>
{
    using Kio = kio::staticsettings::Languages::StringType;
    static constexpr EnumPair<TypedString::StringType, Kio> pairs[] = {
        { TypedString::BeveragesNames, Kio::BeveragesNames },
        { TypedString::NutritionalInfos, Kio::NutritionalInfos },
        { TypedString::RecipesNames, Kio::RecipesNames },
        { TypedString::PreparationStep, Kio::PreparationStep },
        { TypedString::CanisterNames, Kio::CanisterNames },
        { TypedString::CustomizationNames, Kio::CustomizationNames },
        { TypedString::CupTypeName, Kio::CupTypeName },
        { TypedString::CategoryTitle, Kio::CategoryTitle },
        { TypedString::Allergenic, Kio::Allergenic },
        { TypedString::Users, Kio::Users },
        { TypedString::SnacksNames, Kio::SnacksNames },
        { TypedString::CanisterProductsNames, Kio::CanisterProductsNames },
        { TypedString::CanisterIngredient, Kio::CanisterIngredient },
        { TypedString::ProductFilterTitle, Kio::ProductFilterTitle },
        { TypedString::PromotionsNames, Kio::PromotionsNames },
        { TypedString::CategoryDescription, Kio::CategoryDescription },
        { TypedString::CoffeeToGoNames, Kio::CoffeeToGoNames },
        { TypedString::UpsellingNames, Kio::UpsellingNames },
        { TypedString::GlobalAllergens, Kio::GlobalAllergens },
        { TypedString::Questionnaire, Kio::Questionnaire },
        { TypedString::WebViewsNames, Kio::WebViewsNames },
        { TypedString::PaymentNames, Kio::PaymentNames },
    };
};

namespace bridge {
namespace staticsettings {

using StringTypeConverter
    = kuvim::SecureEnumConverter<TypedString::StringType, kio::staticsettings::Languages::StringType>;

} // namespace staticsettings
} // namespace bridge
