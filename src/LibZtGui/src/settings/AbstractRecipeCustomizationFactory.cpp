#include "settings/AbstractRecipeCustomizationFactory.h"

AbstractRecipeCustomizationFactory::AbstractRecipeCustomizationFactory(QObject *parent)
    : QObject(parent)
{
}

AbstractRecipeCustomizationFactory::~AbstractRecipeCustomizationFactory() = default;
