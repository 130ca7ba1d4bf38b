#include "settings/GuiSettings.h"

GuiSettings::GuiSettings() = default;

GuiSettings::~GuiSettings() = default;

AbstractRecipeCustomizationFactory *GuiSettings::createRecipeCustomizationFactory() const { return nullptr; }

bool GuiSettings::showCategoriesByDefault() const { return false; }

bool GuiSettings::displayInfusionTime() const { return false; }

void GuiSettings::setShowCategoriesByDefault(bool) { }

void GuiSettings::setDisplayInfusionTime(bool) { }

bool GuiSettings::hasDeletePlaylistsRemotelyCapabilities() const { return true; }

bool GuiSettings::hasProductCategoryLogo() const { return false; }

bool GuiSettings::hasLoyaltySupport() const { return false; }

QString GuiSettings::technicalStylePath() const { return stringSetting(QStringLiteral("gui/technicalStylePath")); }

void GuiSettings::setHasDirectSelection(bool value)
{
    if (m_hasDirectSelection == value)
        return;
    m_hasDirectSelection = value;
    emit hasDirectSelectionChanged();
}

void GuiSettings::setIsUpsellingSupported(bool value)
{
    if (m_isUpsellingSupported == value)
        return;
    m_isUpsellingSupported = value;
    emit isUpsellingSupportedChanged();
}

void GuiSettings::setHasWebPagesSupport(bool value)
{
    if (m_hasWebPagesSupport == value)
        return;
    m_hasWebPagesSupport = value;
    emit hasWebPagesSupportChanged();
}

void GuiSettings::setHasCustomBannerSupport(bool value)
{
    if (m_hasCustomBannerSupport == value)
        return;
    m_hasCustomBannerSupport = value;
    emit hasCustomBannerSupportChanged();
}

void GuiSettings::loadDisplaySettings() { }

void GuiSettings::saveDisplaySettings() { }
