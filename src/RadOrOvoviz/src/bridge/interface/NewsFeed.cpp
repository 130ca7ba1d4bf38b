/*
 * Reads and writes the rolling texts (RSS addresses and fixed texts) and the web views with their
 * tab names. Feed values are written through the NewsFeeds service, web views through the general
 * settings, and tab names through the translations of the configuration group. Each of the three
 * parts has its own save; when one fails, the values noted beforehand are put back in memory and
 * an error is logged. Change signals follow the loaded configuration: onConfigurationChanged moves
 * the connections from the previous general settings to the new ones.
 */
#include "bridge/interface/NewsFeed.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "LogLevel.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "media/Feed.h"
#include "newsfeeds/NewsFeeds.h"
#include "translation/TranslationsManager.h"
#include "translation/TypedString.h"
#include "webview/HostRelativeUrl.h"
#include "webview/WebViews.h"

#include <memory>
#include <vector>

namespace bridge {
namespace interface {

namespace {

NewsFeeds *rollingFeedsService() { return gGuiEnv ? gGuiEnv->newsFeeds() : nullptr; }

// Without a hardware environment the machine counts as another model, so the settings Tamber lacks
// are then offered.
bool rollingTextsOnTamber() { return gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber; }

// The tab names are both read and written in this language, so a value read and written back lands
// in the same translation. AnyLanguage stands in while the GUI has no current language.
QLocale::Language rollingTextsLanguage()
{
    GuiManager const *const gui = gGuiEnv ? gGuiEnv->guiManager() : nullptr;
    GuiLanguage const *const language = gui ? gui->currentLanguage() : nullptr;
    return language ? language->language() : QLocale::AnyLanguage;
}

// Null as soon as one link of the chain is absent; callers then leave the tab names out.
TranslationsManager *rollingTextsTranslations()
{
    ConfigurationManager const *const manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    ConfigurationGroup const *const group = manager ? manager->configurationGroup() : nullptr;
    return group ? group->translationsManager() : nullptr;
}

} // namespace

NewsFeed::NewsFeed(QObject *parent)
    : kio::interface::NewsFeed(parent)
{
    if (ConfigurationManager *const manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr) {
        connect(manager, &ConfigurationManager::configurationChanged, this, &NewsFeed::onConfigurationChanged);
        connect(manager, &ConfigurationManager::textsFeedsSettingsChanged, this, &NewsFeed::allSettingsChanged);
    }
    // Covers a configuration loaded before this object existed, for which no signal would come any
    // more.
    onConfigurationChanged();
}

NewsFeed::Settings NewsFeed::settings() const
{
    Settings result;
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return result;
    GeneralSettings const *const general = configuration->generalSettings();
    result.useRss = general->useRss();
    // The addresses come from the service, which also knows which of them may be edited. Without
    // it the list stays empty, while the other fields are still filled from the general settings.
    if (NewsFeeds const *const service = rollingFeedsService()) {
        QStringList const urls = service->urls();
        for (int index = 0; index < urls.size(); ++index)
            result.urls.push_back({ urls.at(index), service->isRssUrlEditable(index) });
    }
    for (Feed const *feed : general->fixedFeeds())
        result.fixedTexts.push_back(feed->title());
    // On Tamber the optional stays unset, and setSettings skips the value there as well.
    if (!rollingTextsOnTamber())
        result.dispensingModuleVisible = general->rssFeedsOnEveryErogation();
    result.currentUrlIndex = general->feedsIndex();
    return result;
}

nonstd::optional_lite::optional<NewsFeed::WebViewsSettings> NewsFeed::webViewsSettings() const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    // Empty means that web views do not apply here, either for want of a configuration or because
    // of the machine; setRollingTextsSettings then leaves them untouched.
    if (!configuration || rollingTextsOnTamber() || Machine::isTossani())
        return nonstd::optional_lite::nullopt;
    webview::WebViews const *const webViews = configuration->generalSettings()->webViews();
    WebViewsSettings result;
    result.enabled = webViews->isEnabled();
    for (webview::HostRelativeUrl const *url : webViews->urls()) {
        // An unused slot gives an empty text instead of a bare scheme. It keeps its place in the
        // list, so the index of a text stays the index of its slot.
        result.urls.push_back(url->path().isEmpty()
                ? QString()
                : webview::HostRelativeUrl::protocolToString(url->protocol()) + url->path());
    }
    // The list of names is handed over even when it is empty, as it is without a translations
    // manager.
    std::vector<QString> names;
    if (TranslationsManager const *const translations = rollingTextsTranslations()) {
        QLocale::Language const language = rollingTextsLanguage();
        for (TypedString const *name : translations->typedStringsFromType(TypedString::WebViewsNames))
            names.push_back(name->getTranslation(language));
    }
    result.tabNames = names;
    result.screensaverEnabled = webViews->isScreenSaverEnabled();
    result.dispensingModuleVisible = webViews->isWebViewsErogationModuleVisible();
    result.screensaverUrl = webViews->urlScreenSaver();
    return result;
}

NewsFeed::RollingTextsSettings NewsFeed::rollingTextsSettings() const
{
    RollingTextsSettings result;
    result.settings = settings();
    result.webViews = webViewsSettings();
    return result;
}

// Works in three steps: note what the general settings hold, pass the new values to the service,
// save. The service and the configuration are both needed, the one to write to and the other to
// restore from, so without either nothing is changed.
void NewsFeed::setSettings(Settings const &settings)
{
    NewsFeeds *const service = rollingFeedsService();
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!service || !configuration)
        return;
    // What the general settings hold before the save writes the service's values into them.
    GeneralSettings *const general = configuration->generalSettings();
    bool const useRss = general->useRss();
    QStringList const addresses = general->feedAddresses();
    int const index = general->feedsIndex();
    bool const onEveryDispensing = general->rssFeedsOnEveryErogation();
    // Copies, so that going back does not depend on the Feed objects the general settings hold
    // now. The vector owns them until the method ends; the list beside it only points to them.
    std::vector<std::unique_ptr<Feed>> fixedCopies;
    QList<Feed *> fixed;
    for (Feed *feed : general->fixedFeeds()) {
        fixedCopies.push_back(std::make_unique<Feed>(feed, nullptr));
        fixed.append(fixedCopies.back().get());
    }
    // The service keeps the opposite flag: useRss true means that the feed is not fixed.
    service->setIsFixedFeed(!settings.useRss);
    if (!rollingTextsOnTamber() && settings.dispensingModuleVisible)
        service->setRssFeedsErogationModuleVisible(*settings.dispensingModuleVisible);
    int const count = service->urls().size();
    // The list must match the service's in length, since the service's slots are not added to or
    // removed here. Of the addresses only the last is written: with 3 of them, entry 2 is set and
    // entries 0 and 1 are ignored. On a mismatch the addresses and the index stay, while the
    // remaining settings are still applied.
    if (settings.currentUrlIndex <= count && settings.urls.size() == std::size_t(count) && count > 0) {
        service->setUrl(count - 1, settings.urls.back().url);
        service->setCurrentUrlIndex(settings.currentUrlIndex);
    }
    // The given texts replace the old ones, so the list is emptied before they are added. Empty
    // texts are dropped, so fewer may be kept than were given.
    service->clearFixedString();
    for (QString const &text : settings.fixedTexts) {
        // The service owns the texts it makes: clearing it later frees them.
        if (!text.isEmpty())
            service->addFixedFeed(new Feed(text, service));
    }
    if (!service->save()) {
        // Memory and file agree again: the general settings as stored, the service read back from them.
        general->setUseRss(useRss);
        general->setFeedAddresses(addresses);
        general->setFeedsIndex(index);
        general->setRssFeedsOnEveryErogation(onEveryDispensing);
        general->setFixedFeed(fixed);
        // Comes last: run before the setters above, it would read the values that failed to be
        // stored.
        service->load();
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << ": The rolling feeds were not stored, they are left as they were";
    }
}

// Stores the web views first and the tab names second, with separate saves. If the first save
// fails, the names are not touched; if only the second fails, the web views stay stored and just
// the names go back.
void NewsFeed::setWebViewsSettings(WebViewsSettings const &settings)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    webview::WebViews *const webViews = configuration->generalSettings()->webViews();
    // The slots are filled in place and their number is fixed here. The same list serves for
    // noting, writing and restoring, so an index means the same slot throughout.
    QList<webview::HostRelativeUrl *> const addressSlots = webViews->urls();
    struct Address
    {
        QString path;
        webview::HostRelativeUrl::ProtocolEnum protocol;
    };
    // Path and protocol are noted as values, because the slot objects themselves are overwritten
    // below.
    QList<Address> previousAddresses;
    for (webview::HostRelativeUrl const *address : addressSlots)
        previousAddresses.append({ address->path(), address->protocol() });
    bool const previousEnabled = webViews->isEnabled();
    bool const previousVisible = webViews->isWebViewsErogationModuleVisible();
    bool const previousScreenSaver = webViews->isScreenSaverEnabled();
    QString const previousScreenSaverUrl = webViews->urlScreenSaver();
    std::size_t const wanted = settings.urls.size();
    // Checked before the first write, so a refusal leaves everything as it was. With 3 slots, 4
    // addresses are refused, while 2 are accepted and leave the third slot empty.
    if (std::size_t(addressSlots.size()) < wanted) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Number of kio urls are too many compared to core urls (kio-core) : " << int(wanted)
            << "-" << addressSlots.size();
        return;
    }
    // Clears every slot, so those beyond the given addresses end up unused. HTTPS is set as the
    // default, which is why only the http branch below sets a protocol.
    for (webview::HostRelativeUrl *address : addressSlots) {
        address->setPath(QString());
        address->setProtocol(webview::HostRelativeUrl::HTTPS);
    }
    static QString const http = QStringLiteral("http://");
    static QString const https = QStringLiteral("https://");
    for (std::size_t index = 0; index < wanted; ++index) {
        webview::HostRelativeUrl *const address = addressSlots.at(int(index));
        QString text = settings.urls.at(index);
        // Only the leading scheme goes: the same text further on belongs to the address (a query naming another
        // address, say).
        if (text.startsWith(http)) {
            address->setProtocol(webview::HostRelativeUrl::HTTP);
            text.remove(0, http.size());
        } else if (text.startsWith(https)) {
            text.remove(0, https.size());
        }
        // A text without either scheme is stored whole, under HTTPS.
        address->setPath(text);
    }
    webViews->setEnabled(settings.enabled);
    webViews->setWebViewsErogationModuleVisible(settings.dispensingModuleVisible);
    webViews->setScreenSaverEnabled(settings.screensaverEnabled);
    webViews->setUrlScreenSaver(settings.screensaverUrl);
    if (!webViews->save()) {
        // Held as stored: the web views the group still has.
        for (int index = 0; index < addressSlots.size(); ++index) {
            // The noted addresses were appended in slot order, so both lists share the index.
            addressSlots.at(index)->setPath(previousAddresses.at(index).path);
            addressSlots.at(index)->setProtocol(previousAddresses.at(index).protocol);
        }
        webViews->setEnabled(previousEnabled);
        webViews->setWebViewsErogationModuleVisible(previousVisible);
        webViews->setScreenSaverEnabled(previousScreenSaver);
        webViews->setUrlScreenSaver(previousScreenSaverUrl);
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << ": The web views were not stored, they are left as they were";
        return;
    }

    // Unset tab names mean that the stored ones are to stay, so the translations are not even
    // looked up.
    TranslationsManager *const translations = settings.tabNames ? rollingTextsTranslations() : nullptr;
    if (!translations)
        return;
    QList<TypedString *> const names = translations->typedStringsFromType(TypedString::WebViewsNames);
    std::vector<QString> const &given = *settings.tabNames;
    // Names need an exact match, unlike the addresses, which may be fewer than the slots. The web
    // views are already stored here, so a mismatch refuses only the names.
    if (std::size_t(names.size()) != given.size()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Number of web view names are not equal to kio ones (kio-core): " << int(given.size())
            << "-" << names.size();
        return;
    }
    QLocale::Language const language = rollingTextsLanguage();
    QStringList previous;
    // Each old name is noted just before it is replaced, which keeps the two lists in step for the
    // way back. Only the current language is changed.
    for (int index = 0; index < names.size(); ++index) {
        previous.append(names.at(index)->getTranslation(language));
        names.at(index)->addTranslation(language, given.at(std::size_t(index)));
    }
    if (translations->save())
        return;
    // Held as stored: the names the group still has.
    for (int index = 0; index < names.size(); ++index)
        names.at(index)->addTranslation(language, previous.at(index));
    LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << ": Failed to store the web view names";
}

// The two parts are independent: a failure to store the feeds does not keep the web views from
// being written.
void NewsFeed::setRollingTextsSettings(RollingTextsSettings const &settings)
{
    setSettings(settings.settings);
    if (settings.webViews)
        setWebViewsSettings(*settings.webViews);
}

void NewsFeed::onConfigurationChanged()
{
    // Lets go of the general settings connected last time, so that their later changes no longer
    // pass for changes of the loaded configuration.
    if (m_configuration) {
        GeneralSettings *const previous = m_configuration->generalSettings();
        disconnect(previous, &GeneralSettings::useRssChanged, this, &NewsFeed::settingsChanged);
        disconnect(previous, &GeneralSettings::feedIndexChanged, this, &NewsFeed::settingsChanged);
        disconnect(previous, &GeneralSettings::fixedFeedChanged, this, &NewsFeed::settingsChanged);
    }
    Configuration *const loaded = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (loaded) {
        GeneralSettings *const general = loaded->generalSettings();
        connect(general, &GeneralSettings::useRssChanged, this, &NewsFeed::settingsChanged, Qt::UniqueConnection);
        connect(general, &GeneralSettings::feedIndexChanged, this, &NewsFeed::settingsChanged, Qt::UniqueConnection);
        connect(general, &GeneralSettings::fixedFeedChanged, this, &NewsFeed::settingsChanged, Qt::UniqueConnection);
    }
    // Kept for the next call, which disconnects from it. With nothing loaded this becomes null,
    // and the next call has nothing to disconnect.
    m_configuration = loaded;
}

} // namespace interface
} // namespace bridge
