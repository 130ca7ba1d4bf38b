/*
 * Keeps one shared set of machine settings in a QObject, so that QML bindings and C++ code read
 * the same values. Bindable values are Q_PROPERTYs with setters defined outside the class body and
 * a change signal each or shared. Values such as the languages, the weather data and the
 * customization files have inline setters that store and emit nothing, so their readers must fetch
 * them again. Larger groups of settings live in embedded objects, handed out as pointers that stay
 * valid as long as this object does. The visibility of the four erogation modules is changed in
 * one call and announced by one signal.
 */
#pragma once

#include "DisplayDisabledModes.h"
#include "banner/BannerManager.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/PriceUIVisibilitySettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "media/PlaylistSettings.h"
#include "media/VideoPlaylist.h"
#include "quickselection/QuickSelectionManager.h"
#include "webview/WebViews.h"
#include "ztcore_export.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

// A forward declaration is enough here because the header only handles Feed pointers. Code that
// dereferences, copies or deletes a Feed needs the full definition; deleting through an incomplete
// type would not run a non-trivial destructor properly.
class Feed;

// The customer-facing settings of a configuration: operator contact data and where failure screens show it,
// what the customer screens show, languages, feeds and weather, the look, the dispensing rule without a cup,
// the user-interface lock, playlists, remote actions and cloud services, with eight embedded settings objects.
class ZTCORE_EXPORT GeneralSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showCountersPowerOn READ showCountersPowerOn WRITE setShowCountersPowerOn NOTIFY
            showCountersPowerOnChanged)
    Q_PROPERTY(QString technicianName READ technicianName WRITE setTechnicianName NOTIFY technicianNameChanged)
    Q_PROPERTY(QString serviceNumber READ serviceNumber WRITE setServiceNumber NOTIFY serviceNumberChanged)
    Q_PROPERTY(QString societyName READ societyName WRITE setSocietyName NOTIFY societyNameChanged)
    Q_PROPERTY(QString societyAddress READ societyAddress WRITE setSocietyAddress NOTIFY societyAddressChanged)
    Q_PROPERTY(bool showNumberOnBlocking READ showNumberOnBlocking WRITE setShowNumberOnBlocking NOTIFY
            showNumberOnBlockingChanged)
    Q_PROPERTY(bool showNumberOnNotBlocking READ showNumberOnNotBlocking WRITE setShowNumberOnNotBlocking NOTIFY
            showNumberOnNotBlockingChanged)
    Q_PROPERTY(bool showNumberOnAllBlocking READ showNumberOnAllBlocking WRITE setShowNumberOnAllBlocking NOTIFY
            showNumberOnAllBlockingChanged)
    Q_PROPERTY(bool showTechNameOnBlocking READ showTechNameOnBlocking WRITE setShowTechNameOnBlocking NOTIFY
            showTechNameOnBlockingChanged)
    Q_PROPERTY(bool showTechNameOnNotBlocking READ showTechNameOnNotBlocking WRITE setShowTechNameOnNotBlocking NOTIFY
            showTechNameOnNotBlockingChanged)
    Q_PROPERTY(bool showTechNameOnAllBlocking READ showTechNameOnAllBlocking WRITE setShowTechNameOnAllBlocking NOTIFY
            showTechNameOnAllBlockingChanged)
    Q_PROPERTY(bool showSocietyNameOnNotBlocking READ showSocietyNameOnNotBlocking WRITE setShowSocietyNameOnNotBlocking
            NOTIFY showSocietyNameOnNotBlockingChanged)
    Q_PROPERTY(bool showSocietyNameOnAllBlocking READ showSocietyNameOnAllBlocking WRITE setShowSocietyNameOnAllBlocking
            NOTIFY showSocietyNameOnAllBlockingChanged)
    Q_PROPERTY(bool showSocietyNameOnBlocking READ showSocietyNameOnBlocking WRITE setShowSocietyNameOnBlocking NOTIFY
            showSocietyNameOnBlockingChanged)
    Q_PROPERTY(bool showSocietyAddressOnNotBlocking READ showSocietyAddressOnNotBlocking WRITE
            setSocietyAddressOnNotBlocking NOTIFY showSocietyAddressOnNotBlockingChanged)
    Q_PROPERTY(bool showSocietyAddressOnAllBlocking READ showSocietyAddressOnAllBlocking WRITE
            setSocietyAddressOnAllBlocking NOTIFY showSocietyAddressOnAllBlockingChanged)
    Q_PROPERTY(bool showSocietyAddressOnBlocking READ showSocietyAddressOnBlocking WRITE setSocietyAddressOnBlocking
            NOTIFY showSocietyAddressOnBlockingChanged)
    Q_PROPERTY(
        bool showBeveragesPrice READ showBeveragesPrice WRITE setShowBeveragesPrice NOTIFY showBeveragesPriceChanged)
    Q_PROPERTY(bool showTime READ showTime WRITE setShowTime NOTIFY showTimeChanged)
    Q_PROPERTY(bool showTemperature READ showTemperature WRITE setShowTemperature NOTIFY showTemperatureChanged)
    Q_PROPERTY(bool isFastActionDialogEnabled READ isFastActionDialogEnabled WRITE setIsFastActionDialogEnabled NOTIFY
            isFastActionDialogEnabledChanged)
    Q_PROPERTY(bool isArdeaEnabled READ isArdeaEnabled WRITE setIsArdeaEnabled NOTIFY isArdeaEnabledChanged)
    Q_PROPERTY(bool isArdeaTestServerEnabled READ isArdeaTestServerEnabled WRITE setIsArdeaTestServerEnabled NOTIFY
            isArdeaTestServerEnabledChanged)
    Q_PROPERTY(bool enableOrbix READ enableOrbix WRITE setEnableOrbix NOTIFY enableOrbixChanged)
    Q_PROPERTY(bool remoteMachineRebootEnabled READ remoteMachineRebootEnabled WRITE setRemoteMachineRebootEnabled
            NOTIFY remoteMachineRebootEnabledChanged)
    Q_PROPERTY(bool remoteAppRebootEnabled READ remoteAppRebootEnabled WRITE setRemoteAppRebootEnabled NOTIFY
            remoteAppRebootEnabledChanged)
    Q_PROPERTY(bool remoteResetFailuresEnabled READ remoteResetFailuresEnabled WRITE setRemoteResetFailuresEnabled
            NOTIFY remoteResetFailuresEnabledChanged)
    Q_PROPERTY(bool userAccessManagementEnabled READ userAccessManagementEnabled WRITE setUserAccessManagementEnabled
            NOTIFY userAccessManagementEnabledChanged)
    Q_PROPERTY(
        bool isVideosErogationModuleVisible READ isVideosErogationModuleVisible NOTIFY erogationModuleVisibilityChanged)
    Q_PROPERTY(bool isWeatherErogationModuleVisible READ isWeatherErogationModuleVisible NOTIFY
            erogationModuleVisibilityChanged)
    Q_PROPERTY(
        bool isNewsErogationModuleVisible READ isNewsErogationModuleVisible NOTIFY erogationModuleVisibilityChanged)
    Q_PROPERTY(bool isOptionsErogationModuleVisible READ isOptionsErogationModuleVisible NOTIFY
            erogationModuleVisibilityChanged)
    Q_PROPERTY(bool accessInMenuWithLogo READ accessInMenuWithLogo WRITE setAccessInMenuWithLogo NOTIFY
            accessInMenuWithLogoChanged)
    Q_PROPERTY(bool automaticSummerTime READ automaticSummerTime WRITE setAutomaticSummerTime NOTIFY
            automaticSummerTimeChanged)
    Q_PROPERTY(ForceErogationRules forceErogationRule READ forceErogationRule WRITE setForceErogationRule NOTIFY
            forceErogationRuleChanged)
    Q_PROPERTY(QStringList forceErogationRulesModel READ forceErogationRulesModel CONSTANT)
    Q_PROPERTY(bool buzzerOnEndErogation READ buzzerOnEndErogation WRITE setBuzzerOnEndErogation NOTIFY
            buzzerOnEndErogationChanged)
    Q_PROPERTY(bool languageChoiceAvailable READ languageChoiceAvailable WRITE setLanguageChoiceAvailable NOTIFY
            languageChoiceAvailableChanged)
    Q_PROPERTY(bool selfServiceMode READ selfServiceMode WRITE setSelfServiceMode NOTIFY selfServiceModeChanged)
    Q_PROPERTY(ScreenSaverSettings *screenSaverSettings READ screenSaverSettings CONSTANT)
    Q_PROPERTY(PlaylistSettings *playlistSettings READ playlistSettings CONSTANT)
    Q_PROPERTY(DisplayDisabledModes *displayDisabledModes READ displayDisabledModes CONSTANT)
    Q_PROPERTY(quickselection::QuickSelectionManager *quickSelectionManager READ quickSelectionManager CONSTANT)
    Q_PROPERTY(DirectSelectionSettings *directSelectionSettings READ directSelectionSettings CONSTANT)
    Q_PROPERTY(core::banner::BannerManager *bannerManager READ bannerManager CONSTANT)
    Q_PROPERTY(webview::WebViews *webViews READ webViews CONSTANT)
    Q_PROPERTY(PriceUIVisibilitySettings *priceUIVisibilitySettings READ priceUIVisibilitySettings CONSTANT)
    Q_PROPERTY(
        bool isUserUILockEnabled READ isUserUILockEnabled WRITE setUserUILockEnabled NOTIFY userUILockEnabledChanged)
    Q_PROPERTY(
        QString userUILockPassword READ userUILockPassword WRITE setUserUILockPassword NOTIFY userUILockPasswordChanged)
    Q_PROPERTY(QString userUIUnlockPassword READ userUIUnlockPassword WRITE setUserUIUnlockPassword NOTIFY
            userUIUnlockPasswordChanged)
    Q_PROPERTY(bool isUserUILocked READ isUserUILocked WRITE setUserUILocked NOTIFY userUILockChanged)
    Q_PROPERTY(bool showNutritionalInfo READ showNutritionalInfo WRITE setShowNutritionalInfo NOTIFY
            showNutritionalInfoChanged)
    Q_PROPERTY(bool showRecipeNutritionalInfo READ showRecipeNutritionalInfo WRITE setShowRecipeNutritionalInfo NOTIFY
            showRecipeNutritionalInfoChanged)
    Q_PROPERTY(bool showTossaniFooterLogo READ showTossaniFooterLogo WRITE setShowTossaniFooterLogo NOTIFY
            showTossaniFooterLogoChanged)
    Q_PROPERTY(QRCodeMode qrcodeMode READ qrcodeMode WRITE setQrcodeMode NOTIFY qrcodeModeChanged)
    Q_PROPERTY(
        int homePagePlaylistId READ homePagePlaylistId WRITE setHomePagePlaylistId NOTIFY homePagePlaylistIdChanged)
    Q_PROPERTY(int disabledModePlaylistId READ disabledModePlaylistId WRITE setDisabledModePlaylistId NOTIFY
            disabledModePlaylistIdChanged)
    Q_PROPERTY(QString globalAllergensInfo READ globalAllergensInfo WRITE setGlobalAllergensInfo NOTIFY
            globalAllergensInfoChanged)
    Q_PROPERTY(QString translatedGlobalAllergensInfo READ translatedGlobalAllergensInfo WRITE setGlobalAllergensInfo
            NOTIFY globalAllergensInfoChanged)
    Q_PROPERTY(int deliveriesBeforeShowingQuestionnaire READ deliveriesBeforeShowingQuestionnaire WRITE
            setDeliveriesBeforeShowingQuestionnaire NOTIFY deliveriesBeforeShowingQuestionnaireChanged)
    Q_PROPERTY(
        ProductNameMode productNameMode READ productNameMode WRITE setProductNameMode NOTIFY productNameModeChanged)
    Q_PROPERTY(qint64 exitMenuTimerTimeout READ exitMenuTimerTimeout WRITE setExitMenuTimerTimeout NOTIFY
            exitMenuTimerTimeoutChanged)
    Q_PROPERTY(bool tossaniFiltersButtonDisplayed READ tossaniFiltersButtonDisplayed WRITE
            setTossaniFiltersButtonDisplayed NOTIFY tossaniFiltersButtonDisplayedChanged)
    Q_PROPERTY(bool blueRedManagerEnabled READ blueRedManagerEnabled WRITE setBlueRedManagerEnabled NOTIFY
            blueRedManagerEnabledChanged)
    Q_PROPERTY(int isWebcamEnabled READ isWebcamEnabled WRITE writeWebcamEnabled NOTIFY webcamEnabledChanged)
    Q_PROPERTY(int isNtpEnabled READ isNtpEnabled WRITE writeNtpEnabled NOTIFY ntpEnabledChanged)

public:
    enum ForceErogationRules
    {
        // The rule has three states and must be compared by name, not tested as a bool:
        // ErogationAllowed (1) and ErogationAllowedWithConfirm (2) both convert to true, so a
        // plain truth test would lose the confirmation case.
        ErogationNotAllowed = 0,
        ErogationAllowed = 1,
        ErogationAllowedWithConfirm = 2
    };
    // Q_ENUM registers the enumerators with the meta-object system, which lets the
    // forceErogationRule property carry the type and lets QMetaEnum translate between names and
    // numbers. Renaming an enumerator therefore also changes what string lookups and QML code see,
    // not just C++.
    Q_ENUM(ForceErogationRules)

    enum QRCodeMode
    {
        // Also three states: a check for QRCodeOn alone leaves out QRCodeFreevendModem, while a
        // check for anything other than QRCodeOff covers both. The numbers are written out so that
        // a new entry added in the middle does not shift the existing ones.
        QRCodeOff = 0,
        QRCodeOn = 1,
        QRCodeFreevendModem = 2
    };
    Q_ENUM(QRCodeMode)

    enum ProductNameMode
    {
        // Selects between one name for a product and a translated one. UniqueName is 0 and is also
        // the initial value of m_productNameMode, so a new object starts without translated
        // product names.
        UniqueName = 0,
        TranslatedName = 1
    };
    Q_ENUM(ProductNameMode)

    enum MenuTimer
    {
        // Seconds of technician-menu inactivity before it closes, until a configuration says otherwise.
        DefaultMenuTimerTimeout = 180
    };
    // This enum serves as a named constant rather than a set of choices. Being unscoped, it
    // converts implicitly to qint64, which is how it initializes m_exitMenuTimerTimeout, and
    // Q_ENUM makes the same number available through the meta-object.
    Q_ENUM(MenuTimer)

    explicit GeneralSettings(QObject *parent = nullptr);
    // The embedded settings objects are members and are destroyed along with this one, so a
    // pointer taken from screenSaverSettings(), webViews() or a similar getter dangles afterwards.
    // Members go in reverse order of declaration, before the QObject base deletes its remaining
    // children.
    ~GeneralSettings() override;

    // The id and the language values below are not Q_PROPERTYs and their setters emit nothing. A
    // binding cannot follow them; code that changes them must tell interested parties in another
    // way.
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    QLocale::Language defaultLanguage() const { return m_defaultLanguage; }
    void setDefaultLanguage(QLocale::Language language) { m_defaultLanguage = language; }
    QLocale::Language defaultTechnicianLanguage() const { return m_defaultTechnicianLanguage; }
    void setDefaultTechnicianLanguage(QLocale::Language language) { m_defaultTechnicianLanguage = language; }
    // Returns a list by value, so editing the result leaves the settings untouched. To change the
    // languages, build a full list and pass it to setLanguages(), which replaces the old one and
    // keeps order and duplicates exactly as given.
    QList<QLocale::Language> languages() const { return m_languages; }
    void setLanguages(QList<QLocale::Language> const &languages) { m_languages = languages; }
    // Empties only the list. defaultLanguage() and defaultTechnicianLanguage() keep their values,
    // so afterwards the default language is no longer a member of languages(). A new object is in
    // the same state: English as default, with an empty list.
    void clearLanguages() { m_languages.clear(); }

    bool useRss() const { return m_useRss; }
    // Defined outside the class body, unlike the inline setter of weatherEnabled, which does
    // nothing but store. The same holds for setFixedFeed() and setFeedsIndex(), so look at their
    // definitions before assuming that a call has no effect beyond the field.
    void setUseRss(bool use);
    QStringList weatherAddresses() const { return m_weatherAddresses; }
    void setWeatherAddresses(QStringList const &addresses) { m_weatherAddresses = addresses; }
    QStringList feedAddresses() const { return m_feedAddresses; }
    void setFeedAddresses(QStringList const &addresses) { m_feedAddresses = addresses; }
    // The list is copied but the Feed objects are not: the caller receives the very pointers held
    // in m_fixedFeeds. Do not delete them, and do not keep them across a call to setFixedFeed(),
    // which replaces the feeds.
    QList<Feed *> fixedFeeds() const { return m_fixedFeeds; }
    // Replaces the fixed feeds by copies of the given ones.
    void setFixedFeed(QList<Feed *> const &feeds);
    int weatherIndex() const { return m_weatherIndex; }
    // Stores the number as given, without comparing it with the length of weatherAddresses(). In a
    // new object the index is 0 while the address list is still empty, so 0 does not prove that an
    // address exists. Replacing the addresses does not adjust the index either.
    void setWeatherIndex(int index) { m_weatherIndex = index; }
    int feedsIndex() const { return m_feedsIndex; }
    void setFeedsIndex(int index);
    QString weatherCity() const { return m_weatherCity; }
    void setWeatherCity(QString const &city) { m_weatherCity = city; }
    bool weatherEnabled() const { return m_weatherEnabled; }
    void setWeatherEnabled(bool enabled) { m_weatherEnabled = enabled; }
    QString customizationFile() const { return m_customizationFile; }
    void setCustomizationFile(QString const &file) { m_customizationFile = file; }
    QString defaultCustomizationFile() const { return m_defaultCustomizationFile; }
    void setDefaultCustomizationFile(QString const &file) { m_defaultCustomizationFile = file; }
    QString guiPackageName() const { return m_guiPackageName; }
    void setGuiPackageName(QString const &name) { m_guiPackageName = name; }
    QString webInterfaceCustomizationFile() const { return m_webInterfaceCustomizationFile; }
    void setWebInterfaceCustomizationFile(QString const &file) { m_webInterfaceCustomizationFile = file; }
    bool rssFeedsOnEveryErogation() const { return m_rssFeedsOnEveryErogation; }
    void setRssFeedsOnEveryErogation(bool on) { m_rssFeedsOnEveryErogation = on; }

    bool showCountersPowerOn() const { return m_showCountersPowerOn; }
    void setShowCountersPowerOn(bool show);
    QString technicianName() const { return m_technicianName; }
    void setTechnicianName(QString const &name);
    QString serviceNumber() const { return m_serviceNumber; }
    void setServiceNumber(QString const &number);
    QString societyName() const { return m_societyName; }
    void setSocietyName(QString const &name);
    QString societyAddress() const { return m_societyAddress; }
    void setSocietyAddress(QString const &address);
    // The operator data form a grid of twelve independent flags: service number, technician name,
    // society name and society address, each for the not-blocking, blocking and all-blocking
    // cases. The flags are separate from the texts, so storing a technician name does not switch
    // on any of its three flags, and clearing a flag keeps the text.
    bool showNumberOnBlocking() const { return m_showNumberOnBlocking; }
    void setShowNumberOnBlocking(bool show);
    bool showNumberOnNotBlocking() const { return m_showNumberOnNotBlocking; }
    void setShowNumberOnNotBlocking(bool show);
    bool showNumberOnAllBlocking() const { return m_showNumberOnAllBlocking; }
    void setShowNumberOnAllBlocking(bool show);
    bool showTechNameOnBlocking() const { return m_showTechNameOnBlocking; }
    void setShowTechNameOnBlocking(bool show);
    bool showTechNameOnNotBlocking() const { return m_showTechNameOnNotBlocking; }
    void setShowTechNameOnNotBlocking(bool show);
    bool showTechNameOnAllBlocking() const { return m_showTechNameOnAllBlocking; }
    void setShowTechNameOnAllBlocking(bool show);
    bool showSocietyNameOnNotBlocking() const { return m_showSocietyNameOnNotBlocking; }
    void setShowSocietyNameOnNotBlocking(bool show);
    bool showSocietyNameOnAllBlocking() const { return m_showSocietyNameOnAllBlocking; }
    void setShowSocietyNameOnAllBlocking(bool show);
    bool showSocietyNameOnBlocking() const { return m_showSocietyNameOnBlocking; }
    void setShowSocietyNameOnBlocking(bool show);
    bool showSocietyAddressOnNotBlocking() const { return m_showSocietyAddressOnNotBlocking; }
    // The three address setters lack the word Show that their getters and properties carry. They
    // take a bool and belong to the display flags; the address text itself goes through
    // setSocietyAddress().
    void setSocietyAddressOnNotBlocking(bool show);
    bool showSocietyAddressOnAllBlocking() const { return m_showSocietyAddressOnAllBlocking; }
    void setSocietyAddressOnAllBlocking(bool show);
    bool showSocietyAddressOnBlocking() const { return m_showSocietyAddressOnBlocking; }
    void setSocietyAddressOnBlocking(bool show);
    bool showBeveragesPrice() const { return m_showBeveragesPrice; }
    void setShowBeveragesPrice(bool show);
    bool showTime() const { return m_showTime; }
    void setShowTime(bool show);
    bool showTemperature() const { return m_showTemperature; }
    void setShowTemperature(bool show);
    bool isFastActionDialogEnabled() const { return m_isFastActionDialogEnabled; }
    void setIsFastActionDialogEnabled(bool enabled);
    bool isArdeaEnabled() const { return m_isArdeaEnabled; }
    void setIsArdeaEnabled(bool enabled);
    bool isArdeaTestServerEnabled() const { return m_isArdeaTestServerEnabled; }
    void setIsArdeaTestServerEnabled(bool enabled);
    bool enableOrbix() const { return m_enableOrbix; }
    void setEnableOrbix(bool enable);
    bool remoteMachineRebootEnabled() const { return m_remoteMachineRebootEnabled; }
    void setRemoteMachineRebootEnabled(bool enabled);
    bool remoteAppRebootEnabled() const { return m_remoteAppRebootEnabled; }
    void setRemoteAppRebootEnabled(bool enabled);
    bool remoteResetFailuresEnabled() const { return m_remoteResetFailuresEnabled; }
    void setRemoteResetFailuresEnabled(bool enabled);
    bool userAccessManagementEnabled() const { return m_userAccessManagementEnabled; }
    void setUserAccessManagementEnabled(bool enabled);
    // These four properties have no WRITE function, so QML cannot assign them one by one. They are
    // changed through setErogationModuleVisibility(), and all four name
    // erogationModuleVisibilityChanged as their signal, which makes bindings on each of them
    // re-evaluate whenever it is emitted.
    bool isVideosErogationModuleVisible() const { return m_isVideosErogationModuleVisible; }
    bool isWeatherErogationModuleVisible() const { return m_isWeatherErogationModuleVisible; }
    bool isNewsErogationModuleVisible() const { return m_isNewsErogationModuleVisible; }
    bool isOptionsErogationModuleVisible() const { return m_isOptionsErogationModuleVisible; }
    bool accessInMenuWithLogo() const { return m_accessInMenuWithLogo; }
    void setAccessInMenuWithLogo(bool access);
    bool automaticSummerTime() const { return m_automaticSummerTime; }
    void setAutomaticSummerTime(bool automatic);
    ForceErogationRules forceErogationRule() const { return m_forceErogationRule; }
    void setForceErogationRule(ForceErogationRules rule);
    // Exposed as a CONSTANT property, so a binding reads it once and gets no signal to read it
    // again. The content must therefore not depend on anything that changes while the object
    // lives.
    QStringList forceErogationRulesModel() const;
    bool buzzerOnEndErogation() const { return m_buzzerOnEndErogation; }
    void setBuzzerOnEndErogation(bool on);
    bool languageChoiceAvailable() const { return m_languageChoiceAvailable; }
    void setLanguageChoiceAvailable(bool available);
    bool selfServiceMode() const { return m_selfServiceMode; }
    void setSelfServiceMode(bool on);

    // This getter and the seven after it return the address of a member, so the result is never
    // null and stays the same for the life of this object, which is what CONSTANT in their
    // properties promises. The caller must not delete it. None of them is const, because they give
    // out modifiable objects; code holding a const GeneralSettings cannot call them.
    ScreenSaverSettings *screenSaverSettings() { return &m_screenSaverSettings; }
    PlaylistSettings *playlistSettings() { return &m_playlistSettings; }
    DisplayDisabledModes *displayDisabledModes() { return &m_displayDisabledModes; }
    quickselection::QuickSelectionManager *quickSelectionManager() { return &m_quickSelectionManager; }
    DirectSelectionSettings *directSelectionSettings() { return &m_directSelectionSettings; }
    core::banner::BannerManager *bannerManager() { return &m_bannerManager; }
    webview::WebViews *webViews() { return &m_webViews; }
    PriceUIVisibilitySettings *priceUIVisibilitySettings() { return &m_priceUIVisibilitySettings; }

    // Two separate flags describe the lock: this one says whether the lock feature is enabled,
    // isUserUILocked() whether the interface is locked at the moment. They have different signals,
    // userUILockEnabledChanged and userUILockChanged, so a screen that depends on both must listen
    // to both.
    bool isUserUILockEnabled() const { return m_isUserUILockEnabled; }
    void setUserUILockEnabled(bool enabled);
    // The lock passwords keep their stored form and are never logged.
    QString userUILockPassword() const { return m_userUILockPassword; }
    void setUserUILockPassword(QString const &password);
    QString userUIUnlockPassword() const { return m_userUIUnlockPassword; }
    void setUserUIUnlockPassword(QString const &password);
    bool isUserUILocked() const { return m_isUserUILocked; }
    void setUserUILocked(bool locked);
    bool showNutritionalInfo() const { return m_showNutritionalInfo; }
    void setShowNutritionalInfo(bool show);
    bool showRecipeNutritionalInfo() const { return m_showRecipeNutritionalInfo; }
    void setShowRecipeNutritionalInfo(bool show);
    bool showTossaniFooterLogo() const { return m_showTossaniFooterLogo; }
    void setShowTossaniFooterLogo(bool show);
    QRCodeMode qrcodeMode() const { return m_qrcodeMode; }
    void setQrcodeMode(QRCodeMode mode);
    int homePagePlaylistId() const { return m_homePagePlaylistId; }
    void setHomePagePlaylistId(int id);
    int disabledModePlaylistId() const { return m_disabledModePlaylistId; }
    void setDisabledModePlaylistId(int id);
    QString globalAllergensInfo() const { return m_globalAllergensInfo; }
    // Serves as the WRITE function of two properties, globalAllergensInfo and
    // translatedGlobalAllergensInfo. An editor should load its text from globalAllergensInfo:
    // saving back what was read from the translated property would hand the translated text to
    // this setter as the new global text.
    void setGlobalAllergensInfo(QString const &info);
    // Computed outside the class body rather than returned from a field of its own; the class
    // stores a single allergens text. Its property shares globalAllergensInfoChanged with the
    // plain one, so bindings to both refresh when that signal is emitted.
    QString translatedGlobalAllergensInfo() const;
    int deliveriesBeforeShowingQuestionnaire() const { return m_deliveriesBeforeShowingQuestionnaire; }
    void setDeliveriesBeforeShowingQuestionnaire(int deliveries);
    ProductNameMode productNameMode() const { return m_productNameMode; }
    void setProductNameMode(GeneralSettings::ProductNameMode mode);
    // Seconds.
    qint64 exitMenuTimerTimeout() const { return m_exitMenuTimerTimeout; }
    // Takes seconds, whereas Qt timers count in milliseconds. Code that starts a timer from this
    // value must multiply by 1000: the default of 180 becomes 180000, which is three minutes.
    void setExitMenuTimerTimeout(qint64 seconds);
    bool tossaniFiltersButtonDisplayed() const { return m_tossaniFiltersButtonDisplayed; }
    void setTossaniFiltersButtonDisplayed(bool displayed);
    bool blueRedManagerEnabled() const { return m_blueRedManagerEnabled; }
    void setBlueRedManagerEnabled(bool enabled);
    // The property type is int, not bool, so the stored flag is turned into exactly 1 or 0. C++
    // code sets it with a bool through setWebcamEnabled(), while property writes come in through
    // the private writeWebcamEnabled(). The NTP flag below works in the same way.
    int isWebcamEnabled() const { return m_webcamEnabled ? 1 : 0; }
    void setWebcamEnabled(bool enabled);
    int isNtpEnabled() const { return m_ntpEnabled ? 1 : 0; }
    void setNtpEnabled(bool enabled);

    // Moves a playlist role from one playlist to another, saving both through the configuration.
    Q_INVOKABLE void updatePlaylistType(int oldPlaylistId, int newPlaylistId, VideoPlaylist::PlaylistType playlistType);

public slots:
    // Takes all four flags at once, so a caller that wants to change one must pass the current
    // values of the others. The order is video, weather, news, option; as all are bools, a swapped
    // pair compiles without complaint. The fields are declared in a different order, with news
    // before weather.
    void setErogationModuleVisibility(bool video, bool weather, bool news, bool option);
    // Being a public slot, it can be called from QML, with the verdict coming back as the return
    // value. All four arguments are strings and the service number comes first, before the
    // technician name, so check the order at each call.
    bool validateOperatorInfo(QString number, QString name, QString societyName, QString societyAddress);
    // The enum is written with its class name because moc records parameter types as text. The
    // qualified form lets the meta-object system match the type when the slot is called by name or
    // from QML.
    QString forceErogationModelToString(GeneralSettings::ForceErogationRules rule) const;

signals:
    void showCountersPowerOnChanged();
    void technicianNameChanged();
    void serviceNumberChanged();
    // Some change signals carry the new value and others have no parameter. Both forms suit
    // NOTIFY, which accepts a signal with no argument or with one of the property's type. Adding
    // or removing a parameter affects C++ slots and QML handlers that use the value.
    void societyNameChanged(QString societyName);
    void societyAddressChanged(QString societyAddress);
    void showNumberOnBlockingChanged();
    void showNumberOnNotBlockingChanged();
    void showNumberOnAllBlockingChanged();
    void showTechNameOnBlockingChanged();
    void showTechNameOnNotBlockingChanged();
    void showTechNameOnAllBlockingChanged();
    void showSocietyNameOnNotBlockingChanged(bool showSocietyNameOnNotBlocking);
    void showSocietyNameOnAllBlockingChanged(bool showSocietyNameOnAllBlocking);
    void showSocietyNameOnBlockingChanged(bool showSocietyNameOnBlocking);
    void showSocietyAddressOnNotBlockingChanged(bool showSocietyAddressOnNotBlocking);
    void showSocietyAddressOnAllBlockingChanged(bool showSocietyAddressOnAllBlocking);
    void showSocietyAddressOnBlockingChanged(bool showSocietyAddressOnBlocking);
    void showBeveragesPriceChanged();
    void showTimeChanged();
    void showTemperatureChanged();
    void isFastActionDialogEnabledChanged();
    void isArdeaEnabledChanged();
    void isArdeaTestServerEnabledChanged();
    void enableOrbixChanged(bool newEnable);
    void remoteMachineRebootEnabledChanged(bool remoteMachineRebootEnabled);
    void remoteAppRebootEnabledChanged(bool remoteAppRebootEnabled);
    void remoteResetFailuresEnabledChanged(bool remoteResetFailuresEnabled);
    void userAccessManagementEnabledChanged();
    // Carries no hint about which of the four module flags changed, so a receiver has to read all
    // those it cares about.
    void erogationModuleVisibilityChanged();
    void accessInMenuWithLogoChanged();
    void automaticSummerTimeChanged(bool automaticSummerTime);
    void forceErogationRuleChanged();
    void buzzerOnEndErogationChanged();
    void languageChoiceAvailableChanged();
    void selfServiceModeChanged();
    void userUILockEnabledChanged();
    // Has no parameter, so the password text does not travel with the signal; a receiver that
    // needs it calls the getter. The unlock password signal follows the same pattern.
    void userUILockPasswordChanged();
    void userUIUnlockPasswordChanged();
    void userUILockChanged();
    void showNutritionalInfoChanged();
    void showRecipeNutritionalInfoChanged();
    void showTossaniFooterLogoChanged();
    void qrcodeModeChanged();
    void homePagePlaylistIdChanged();
    void disabledModePlaylistIdChanged();
    void globalAllergensInfoChanged();
    void deliveriesBeforeShowingQuestionnaireChanged();
    void productNameModeChanged();
    void exitMenuTimerTimeoutChanged();
    void tossaniFiltersButtonDisplayedChanged();
    void blueRedManagerEnabledChanged();
    void webcamEnabledChanged();
    void ntpEnabledChanged();
    // This signal and the five after it are not named as NOTIFY by any property of the class, so
    // they do not refresh property bindings. They reach only receivers that connect to them
    // explicitly. That includes screenSaverSettingsChanged, since the screenSaverSettings property
    // is CONSTANT.
    void useRssChanged();
    void feedIndexChanged();
    void fixedFeedChanged();
    void displayRowsChanged();
    void displayColumnsChanged();
    void screenSaverSettingsChanged();

private slots:
    // Private access stops outside code from calling this directly, but a signal connected to it
    // still arrives, because Qt checks access where the connection is made and not when the signal
    // is delivered.
    void handleMotion();

private:
    // Adapts the int property to the bool setter: any non-zero number counts as on. Writing 2
    // calls setWebcamEnabled(true), and once that is stored the property reads back as 1, not 2.
    // It can stay private because the code moc generates for the property is part of the class.
    void writeWebcamEnabled(int enabled) { setWebcamEnabled(enabled != 0); }
    void writeNtpEnabled(int enabled) { setNtpEnabled(enabled != 0); }

    // Starts at -1 and keeps that value until setId() is called, so 0 must not be taken as the
    // mark of a new object.
    int m_id = -1;
    QLocale::Language m_defaultLanguage = QLocale::English;
    // Loaded-only values start at English, off and 0.
    QLocale::Language m_defaultTechnicianLanguage = QLocale::English;
    QString m_serviceNumber;
    QList<QLocale::Language> m_languages;
    bool m_showTime = false;
    bool m_showTemperature = false;
    bool m_showCountersPowerOn = false;
    bool m_useRss = false;
    QStringList m_weatherAddresses;
    QStringList m_feedAddresses;
    // Raw pointers, which QList does not delete when it is cleared or destroyed. Any code that
    // removes entries here has to take care of the Feed objects themselves.
    QList<Feed *> m_fixedFeeds;
    int m_weatherIndex = 0;
    int m_feedsIndex = 0;
    QString m_weatherCity;
    QString m_technicianName;
    bool m_showNumberOnBlocking = false;
    bool m_showNumberOnNotBlocking = false;
    bool m_showTechNameOnBlocking = false;
    bool m_showTechNameOnNotBlocking = false;
    // Among the bool fields, this one, the language choice, menu access with the logo and the two
    // nutritional flags start as true; the rest start as false. A value that is left out when
    // settings are filled in keeps this starting state.
    bool m_showBeveragesPrice = true;
    // Held by value, which is why its full header is included above. The embedded objects are
    // built in order of declaration, before the constructor body runs, so one of them must not use
    // a member declared further down during its own construction.
    ScreenSaverSettings m_screenSaverSettings;
    QString m_customizationFile;
    QString m_defaultCustomizationFile;
    bool m_weatherEnabled = false;
    bool m_userAccessManagementEnabled = false;
    QString m_guiPackageName;
    PlaylistSettings m_playlistSettings;
    DisplayDisabledModes m_displayDisabledModes;
    quickselection::QuickSelectionManager m_quickSelectionManager;
    DirectSelectionSettings m_directSelectionSettings;
    bool m_isVideosErogationModuleVisible = false;
    bool m_isNewsErogationModuleVisible = false;
    bool m_isWeatherErogationModuleVisible = false;
    bool m_isOptionsErogationModuleVisible = false;
    bool m_automaticSummerTime = false;
    bool m_showTechNameOnAllBlocking = false;
    bool m_showNumberOnAllBlocking = false;
    bool m_isFastActionDialogEnabled = false;
    // Starts at the middle value, so dispensing is allowed without a confirmation until another
    // rule is set.
    ForceErogationRules m_forceErogationRule = ErogationAllowed;
    bool m_buzzerOnEndErogation = false;
    bool m_languageChoiceAvailable = true;
    bool m_selfServiceMode = false;
    bool m_accessInMenuWithLogo = true;
    bool m_showSocietyNameOnNotBlocking = false;
    bool m_showSocietyNameOnAllBlocking = false;
    bool m_showSocietyNameOnBlocking = false;
    bool m_showSocietyAddressOnNotBlocking = false;
    bool m_showSocietyAddressOnAllBlocking = false;
    bool m_showSocietyAddressOnBlocking = false;
    QString m_societyAddress;
    QString m_societyName;
    bool m_isUserUILockEnabled = false;
    QString m_userUILockPassword;
    QString m_userUIUnlockPassword;
    bool m_isUserUILocked = false;
    QString m_globalAllergensInfo;
    bool m_rssFeedsOnEveryErogation = false;
    bool m_showNutritionalInfo = true;
    bool m_showRecipeNutritionalInfo = true;
    bool m_showTossaniFooterLogo = false;
    QRCodeMode m_qrcodeMode = QRCodeOff;
    // Both playlist ids start at -1, unlike m_weatherIndex and m_feedsIndex, which start at 0.
    // Code that checks whether a playlist has been chosen must compare with -1 and not rely on a
    // zero test.
    int m_homePagePlaylistId = -1;
    int m_disabledModePlaylistId = -1;
    bool m_isArdeaEnabled = false;
    bool m_isArdeaTestServerEnabled = false;
    bool m_enableOrbix = false;
    QString m_webInterfaceCustomizationFile;
    int m_deliveriesBeforeShowingQuestionnaire = 0;
    webview::WebViews m_webViews;
    PriceUIVisibilitySettings m_priceUIVisibilitySettings;
    ProductNameMode m_productNameMode = UniqueName;
    qint64 m_exitMenuTimerTimeout = DefaultMenuTimerTimeout;
    bool m_tossaniFiltersButtonDisplayed = false;
    bool m_webcamEnabled = false;
    bool m_ntpEnabled = false;
    bool m_remoteMachineRebootEnabled = false;
    bool m_remoteAppRebootEnabled = false;
    bool m_remoteResetFailuresEnabled = false;
    bool m_blueRedManagerEnabled = false;
    // Declared last, so it is built after all the other members and destroyed before them. Moving
    // it up would change that order for whatever it uses from its neighbours.
    core::banner::BannerManager m_bannerManager;
};
