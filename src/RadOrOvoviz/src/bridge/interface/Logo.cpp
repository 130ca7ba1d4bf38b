#include "bridge/interface/Logo.h"

#include "bridge/interface/LogoFile.h"
#include "bridge/localimagestore/LocalImageStore.h"
#include "guicustomization/GuiCustomization.h"
#include "guienvironment/GuiEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QUrl>

namespace bridge {
namespace interface {

namespace {

GuiCustomization *logoCustomization() { return gGuiEnv ? gGuiEnv->guiCustomization() : nullptr; }

} // namespace

Logo::Logo(QObject *parent)
    : kio::interface::Logo(parent)
{
    if (GuiCustomization *const customization = logoCustomization())
        connect(customization, &GuiCustomization::logoSourceChanged, this, &Logo::changed);
}

QFileInfo Logo::logo() const
{
    GuiCustomization const *const customization = logoCustomization();
    if (!customization)
        return QFileInfo();
    QString const source = customization->logoSource();
    // A "file:" source names its local file; a picture the customisation serves is read from the image store,
    // as the footer logo is; other forms are given as they are.
    if (source.startsWith(QLatin1String("file:")))
        return QFileInfo(QUrl(source).toLocalFile());
    if (source.startsWith(QLatin1String("image://customizations/"))) {
        QString const path = LocalImageStore::instance().getGuiCustomizationImage(source.section(QLatin1Char('/'), -1));
        return path.isEmpty() ? QFileInfo() : QFileInfo(path);
    }
    return QFileInfo(source);
}

void Logo::setLogo(QFileInfo const &file)
{
    GuiCustomization *const customization = logoCustomization();
    if (!customization)
        return;
    QString const source = admittedLogoSource(Q_FUNC_INFO, file);
    if (source.isEmpty())
        return;
    QString const previous = customization->logoSource();
    customization->setLogoSource(source);
    if (!customization->save()) {
        customization->setLogoSource(previous); // memory and file agree again
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << ": The logo was not stored, the previous one stays";
    }
}

} // namespace interface
} // namespace bridge
