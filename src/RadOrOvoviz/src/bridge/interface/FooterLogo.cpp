/*
 * Reads and replaces the footer logo held by the GUI customisation and reports changes to it.
 * Reading turns the customisation's logo name into a file of the local image store; writing admits
 * the file first, then sets the source and saves, and takes the source back if the save fails. The
 * changed signal has two origins: the logo source itself, and the configuration's switch for
 * showing the logo.
 */
#include "bridge/interface/FooterLogo.h"

#include "bridge/interface/LogoFile.h"
#include "bridge/localimagestore/LocalImageStore.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guicustomization/GuiCustomization.h"
#include "guienvironment/GuiEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"

namespace bridge {
namespace interface {

namespace {

// Looked up on each use instead of being kept, so every caller has to handle null.
GuiCustomization *footerCustomization() { return gGuiEnv ? gGuiEnv->guiCustomization() : nullptr; }

} // namespace

FooterLogo::FooterLogo(QObject *parent)
    : kio::interface::FooterLogo(parent)
{
    if (GuiCustomization *const customization = footerCustomization())
        connect(customization, &GuiCustomization::logoTossaniFooterSourceChanged, this, &FooterLogo::changed);
    // The switch sits in the general settings of the loaded configuration, so it is connected when
    // a configuration arrives and not here.
    if (ConfigurationManager *const manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr)
        connect(manager, &ConfigurationManager::configurationChanged, this, &FooterLogo::onConfigurationChanged);
}

QFileInfo FooterLogo::footerLogo() const
{
    GuiCustomization const *const customization = footerCustomization();
    if (!customization)
        return QFileInfo();
    // Only the part after the last slash names the image: "a/b/logo.png" gives "logo.png", and a
    // text ending in a slash gives an empty name and so no file.
    QString const name = customization->logoTossaniFooter().section(QLatin1Char('/'), -1);
    if (name.isEmpty())
        return QFileInfo();
    QString const path = LocalImageStore::instance().getGuiCustomizationImage(name);
    return path.isEmpty() ? QFileInfo() : QFileInfo(path);
}

void FooterLogo::setFooterLogo(QFileInfo const &file)
{
    GuiCustomization *const customization = footerCustomization();
    if (!customization)
        return;
    QString const source = admittedLogoSource(Q_FUNC_INFO, file);
    if (source.isEmpty())
        return;
    // Must be read before the setter overwrites it, as it is what a failed save goes back to.
    QString const previous = customization->logoTossaniFooterSource();
    customization->setLogoTossaniFooterSource(source);
    if (!customization->save()) {
        customization->setLogoTossaniFooterSource(previous); // memory and file agree again
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << ": The footer logo was not stored, the previous one stays";
    }
}

void FooterLogo::onConfigurationChanged()
{
    // The unique connection keeps a repeated signal for the same configuration from emitting
    // changed twice per switch.
    if (Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr)
        connect(configuration->generalSettings(), &GeneralSettings::showTossaniFooterLogoChanged, this,
            &FooterLogo::changed, Qt::UniqueConnection);
}

} // namespace interface
} // namespace bridge
