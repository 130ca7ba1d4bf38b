#include "bridge/staticsettings/Languages.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/staticsettings/StringTypeConverter.h"
#include "bridge/utils/Utils.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"

#include <algorithm>

namespace bridge {
namespace staticsettings {

namespace {

GuiManager *languagesGuiManager() { return gGuiEnv ? gGuiEnv->guiManager() : nullptr; }

QLocale::Language languageOf(GuiLanguage const *language)
{
    return language ? language->language() : static_cast<QLocale::Language>(0);
}

std::vector<QLocale::Language> languagesOf(QList<GuiLanguage *> const &list)
{
    std::vector<QLocale::Language> result;
    for (GuiLanguage const *language : list)
        result.push_back(language->language());
    return result;
}

bool containsLanguage(std::vector<QLocale::Language> const &list, QLocale::Language language)
{
    return std::find(list.begin(), list.end(), language) != list.end();
}

GuiLanguage *findLanguage(QList<GuiLanguage *> const &list, QLocale::Language language)
{
    for (GuiLanguage *candidate : list) {
        if (candidate->language() == language)
            return candidate;
    }
    return nullptr;
}

} // namespace

Languages::Languages(QObject *parent)
    : kio::staticsettings::Languages(parent)
{
    if (GuiManager *const manager = languagesGuiManager())
        connect(manager, &GuiManager::languagesChanged, this, &Languages::onLanguagesChanged);
}

Languages::Settings Languages::settings() const
{
    Settings result;
    GuiManager const *const manager = languagesGuiManager();
    if (!manager)
        return result;
    result.defaultUserLanguage = languageOf(manager->currentDefaultLanguageUserUi());
    result.defaultTechnicianLanguage = languageOf(manager->currentDefaultLanguageTechUi());
    result.currentLanguage = languageOf(manager->currentLanguage());
    // Every language offered, the selected ones first, each list in its own order.
    result.selectedLanguages = languagesOf(manager->languages());
    result.availableLanguages = result.selectedLanguages;
    for (QLocale::Language language : languagesOf(manager->languagesNotSelected()))
        result.availableLanguages.push_back(language);
    return result;
}

bool Languages::setSettings(Settings const &settings)
{
    GuiManager *const manager = languagesGuiManager();
    if (!manager)
        return false;
    // Selected: the requested ones; deselected: those offered in the request and not selected in it. A language
    // the request does not name stays as it is.
    std::vector<QLocale::Language> const &select = settings.selectedLanguages;
    std::vector<QLocale::Language> const &offered = settings.availableLanguages;

    // The selection the request leads to, judged before anything changes.
    QList<GuiLanguage *> const selected = manager->languages();
    QList<GuiLanguage *> toDeselect;
    for (GuiLanguage *language : selected) {
        if (containsLanguage(offered, language->language()) && !containsLanguage(select, language->language()))
            toDeselect.append(language);
    }
    QList<GuiLanguage *> toSelect;
    for (QLocale::Language wanted : select) {
        GuiLanguage *const language = findLanguage(manager->languagesNotSelected(), wanted);
        if (language && !toSelect.contains(language))
            toSelect.append(language);
    }
    int const resulting = selected.size() - toDeselect.size() + toSelect.size();
    if (resulting < 1 || resulting > manager->maximumPossibleLanguages()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Refused: the request leaves" << resulting << "languages selected, allowed 1 to"
            << manager->maximumPossibleLanguages();
        return false;
    }

    for (GuiLanguage *language : qAsConst(toDeselect))
        manager->deselectLanguage(language);
    for (GuiLanguage *language : qAsConst(toSelect))
        manager->selectLanguage(language);
    bool changed = !toDeselect.isEmpty() || !toSelect.isEmpty();

    if (settings.defaultUserLanguage != 0) {
        QLocale::Language const before = languageOf(manager->currentDefaultLanguageUserUi());
        manager->setCurrentDefaultLanguageUserUiFromId(settings.defaultUserLanguage);
        changed = changed || before != languageOf(manager->currentDefaultLanguageUserUi());
    }
    if (settings.defaultTechnicianLanguage != 0) {
        QLocale::Language const before = languageOf(manager->currentDefaultLanguageTechUi());
        manager->setCurrentDefaultLanguageTechUiFromId(settings.defaultTechnicianLanguage);
        changed = changed || before != languageOf(manager->currentDefaultLanguageTechUi());
    }
    // Storing returns the current language to the default one: the requested one is set after it.
    bool const saved = changed ? manager->saveLanguages() : true;
    if (settings.currentLanguage != 0)
        manager->setCurrentLanguageFromId(settings.currentLanguage);
    return saved;
}

std::vector<kio::Translation> Languages::getStringTranslations(
    QString const &key, std::vector<QLocale::Language> const &languages, StringType type) const
{
    return utils::getStringTranslations(key, languages, StringTypeConverter::toInternalOrThrow(type));
}

void Languages::onLanguagesChanged()
{
    GuiManager const *const manager = languagesGuiManager();
    GuiModule const *const userUi = manager ? manager->module(GuiManager::UserUi) : nullptr;
    if (userUi && userUi->visible())
        emit languageChanged();
}

} // namespace staticsettings
} // namespace bridge
