#include "configuration/GeneralSettings.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/StoreIfChanged.h"
#include "coreenvironment/CoreEnvironment.h"
#include "launcher/LauncherConnector.h"
#include "media/Feed.h"
#include "translation/Translator.h"

#include <QCoreApplication>
#include <QMetaEnum>

namespace {

Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// Stores the value and emits the signal without argument when it changed.
template <typename T, typename V>
void update(GeneralSettings *settings, T &member, V const &value, void (GeneralSettings::*signal)())
{
    if (storeIfChanged(member, value))
        emit(settings->*signal)();
}

// Stores the value and emits the signal with the new value when it changed.
template <typename T, typename V>
void updateWithValue(GeneralSettings *settings, T &member, V const &value, void (GeneralSettings::*signal)(T))
{
    if (storeIfChanged(member, value))
        emit(settings->*signal)(member);
}

} // namespace

GeneralSettings::GeneralSettings(QObject *parent)
    : QObject(parent)
    , m_quickSelectionManager(this)
{
    connect(this, &GeneralSettings::webcamEnabledChanged, this, &GeneralSettings::handleMotion, Qt::UniqueConnection);
}

GeneralSettings::~GeneralSettings() { qDeleteAll(m_fixedFeeds); }

void GeneralSettings::setUseRss(bool use) { update(this, m_useRss, use, &GeneralSettings::useRssChanged); }

void GeneralSettings::setFeedsIndex(int index)
{
    update(this, m_feedsIndex, index, &GeneralSettings::feedIndexChanged);
}

void GeneralSettings::setFixedFeed(QList<Feed *> const &feeds)
{
    qDeleteAll(m_fixedFeeds);
    m_fixedFeeds.clear();
    for (Feed *feed : feeds)
        m_fixedFeeds.append(new Feed(feed, this));
    emit fixedFeedChanged();
}

void GeneralSettings::setShowCountersPowerOn(bool show)
{
    update(this, m_showCountersPowerOn, show, &GeneralSettings::showCountersPowerOnChanged);
}

void GeneralSettings::setTechnicianName(QString const &name)
{
    update(this, m_technicianName, name, &GeneralSettings::technicianNameChanged);
}

void GeneralSettings::setServiceNumber(QString const &number)
{
    update(this, m_serviceNumber, number, &GeneralSettings::serviceNumberChanged);
}

void GeneralSettings::setSocietyName(QString const &name)
{
    updateWithValue(this, m_societyName, name, &GeneralSettings::societyNameChanged);
}

void GeneralSettings::setSocietyAddress(QString const &address)
{
    updateWithValue(this, m_societyAddress, address, &GeneralSettings::societyAddressChanged);
}

void GeneralSettings::setShowNumberOnBlocking(bool show)
{
    update(this, m_showNumberOnBlocking, show, &GeneralSettings::showNumberOnBlockingChanged);
}

void GeneralSettings::setShowNumberOnNotBlocking(bool show)
{
    update(this, m_showNumberOnNotBlocking, show, &GeneralSettings::showNumberOnNotBlockingChanged);
}

void GeneralSettings::setShowNumberOnAllBlocking(bool show)
{
    update(this, m_showNumberOnAllBlocking, show, &GeneralSettings::showNumberOnAllBlockingChanged);
}

void GeneralSettings::setShowTechNameOnBlocking(bool show)
{
    update(this, m_showTechNameOnBlocking, show, &GeneralSettings::showTechNameOnBlockingChanged);
}

void GeneralSettings::setShowTechNameOnNotBlocking(bool show)
{
    update(this, m_showTechNameOnNotBlocking, show, &GeneralSettings::showTechNameOnNotBlockingChanged);
}

void GeneralSettings::setShowTechNameOnAllBlocking(bool show)
{
    update(this, m_showTechNameOnAllBlocking, show, &GeneralSettings::showTechNameOnAllBlockingChanged);
}

void GeneralSettings::setShowSocietyNameOnNotBlocking(bool show)
{
    updateWithValue(this, m_showSocietyNameOnNotBlocking, show, &GeneralSettings::showSocietyNameOnNotBlockingChanged);
}

void GeneralSettings::setShowSocietyNameOnAllBlocking(bool show)
{
    updateWithValue(this, m_showSocietyNameOnAllBlocking, show, &GeneralSettings::showSocietyNameOnAllBlockingChanged);
}

void GeneralSettings::setShowSocietyNameOnBlocking(bool show)
{
    updateWithValue(this, m_showSocietyNameOnBlocking, show, &GeneralSettings::showSocietyNameOnBlockingChanged);
}

void GeneralSettings::setSocietyAddressOnNotBlocking(bool show)
{
    updateWithValue(
        this, m_showSocietyAddressOnNotBlocking, show, &GeneralSettings::showSocietyAddressOnNotBlockingChanged);
}

void GeneralSettings::setSocietyAddressOnAllBlocking(bool show)
{
    updateWithValue(
        this, m_showSocietyAddressOnAllBlocking, show, &GeneralSettings::showSocietyAddressOnAllBlockingChanged);
}

void GeneralSettings::setSocietyAddressOnBlocking(bool show)
{
    updateWithValue(this, m_showSocietyAddressOnBlocking, show, &GeneralSettings::showSocietyAddressOnBlockingChanged);
}

void GeneralSettings::setShowBeveragesPrice(bool show)
{
    update(this, m_showBeveragesPrice, show, &GeneralSettings::showBeveragesPriceChanged);
}

void GeneralSettings::setShowTime(bool show) { update(this, m_showTime, show, &GeneralSettings::showTimeChanged); }

void GeneralSettings::setShowTemperature(bool show)
{
    update(this, m_showTemperature, show, &GeneralSettings::showTemperatureChanged);
}

void GeneralSettings::setIsFastActionDialogEnabled(bool enabled)
{
    update(this, m_isFastActionDialogEnabled, enabled, &GeneralSettings::isFastActionDialogEnabledChanged);
}

void GeneralSettings::setIsArdeaEnabled(bool enabled)
{
    update(this, m_isArdeaEnabled, enabled, &GeneralSettings::isArdeaEnabledChanged);
}

void GeneralSettings::setIsArdeaTestServerEnabled(bool enabled)
{
    update(this, m_isArdeaTestServerEnabled, enabled, &GeneralSettings::isArdeaTestServerEnabledChanged);
}

void GeneralSettings::setEnableOrbix(bool enable)
{
    updateWithValue(this, m_enableOrbix, enable, &GeneralSettings::enableOrbixChanged);
}

void GeneralSettings::setRemoteMachineRebootEnabled(bool enabled)
{
    updateWithValue(this, m_remoteMachineRebootEnabled, enabled, &GeneralSettings::remoteMachineRebootEnabledChanged);
}

void GeneralSettings::setRemoteAppRebootEnabled(bool enabled)
{
    updateWithValue(this, m_remoteAppRebootEnabled, enabled, &GeneralSettings::remoteAppRebootEnabledChanged);
}

void GeneralSettings::setRemoteResetFailuresEnabled(bool enabled)
{
    updateWithValue(this, m_remoteResetFailuresEnabled, enabled, &GeneralSettings::remoteResetFailuresEnabledChanged);
}

void GeneralSettings::setUserAccessManagementEnabled(bool enabled)
{
    update(this, m_userAccessManagementEnabled, enabled, &GeneralSettings::userAccessManagementEnabledChanged);
}

void GeneralSettings::setAccessInMenuWithLogo(bool access)
{
    update(this, m_accessInMenuWithLogo, access, &GeneralSettings::accessInMenuWithLogoChanged);
}

void GeneralSettings::setAutomaticSummerTime(bool automatic)
{
    updateWithValue(this, m_automaticSummerTime, automatic, &GeneralSettings::automaticSummerTimeChanged);
}

void GeneralSettings::setForceErogationRule(ForceErogationRules rule)
{
    update(this, m_forceErogationRule, rule, &GeneralSettings::forceErogationRuleChanged);
}

void GeneralSettings::setBuzzerOnEndErogation(bool on)
{
    update(this, m_buzzerOnEndErogation, on, &GeneralSettings::buzzerOnEndErogationChanged);
}

void GeneralSettings::setLanguageChoiceAvailable(bool available)
{
    update(this, m_languageChoiceAvailable, available, &GeneralSettings::languageChoiceAvailableChanged);
}

void GeneralSettings::setSelfServiceMode(bool on)
{
    update(this, m_selfServiceMode, on, &GeneralSettings::selfServiceModeChanged);
}

void GeneralSettings::setUserUILockEnabled(bool enabled)
{
    update(this, m_isUserUILockEnabled, enabled, &GeneralSettings::userUILockEnabledChanged);
}

void GeneralSettings::setUserUILockPassword(QString const &password)
{
    update(this, m_userUILockPassword, password, &GeneralSettings::userUILockPasswordChanged);
}

void GeneralSettings::setUserUIUnlockPassword(QString const &password)
{
    update(this, m_userUIUnlockPassword, password, &GeneralSettings::userUIUnlockPasswordChanged);
}

void GeneralSettings::setUserUILocked(bool locked)
{
    update(this, m_isUserUILocked, locked, &GeneralSettings::userUILockChanged);
}

void GeneralSettings::setShowNutritionalInfo(bool show)
{
    update(this, m_showNutritionalInfo, show, &GeneralSettings::showNutritionalInfoChanged);
}

void GeneralSettings::setShowRecipeNutritionalInfo(bool show)
{
    update(this, m_showRecipeNutritionalInfo, show, &GeneralSettings::showRecipeNutritionalInfoChanged);
}

void GeneralSettings::setShowTossaniFooterLogo(bool show)
{
    update(this, m_showTossaniFooterLogo, show, &GeneralSettings::showTossaniFooterLogoChanged);
}

void GeneralSettings::setQrcodeMode(QRCodeMode mode)
{
    update(this, m_qrcodeMode, mode, &GeneralSettings::qrcodeModeChanged);
}

void GeneralSettings::setHomePagePlaylistId(int id)
{
    update(this, m_homePagePlaylistId, id, &GeneralSettings::homePagePlaylistIdChanged);
}

void GeneralSettings::setDisabledModePlaylistId(int id)
{
    update(this, m_disabledModePlaylistId, id, &GeneralSettings::disabledModePlaylistIdChanged);
}

void GeneralSettings::setGlobalAllergensInfo(QString const &info)
{
    update(this, m_globalAllergensInfo, info, &GeneralSettings::globalAllergensInfoChanged);
}

QString GeneralSettings::translatedGlobalAllergensInfo() const
{
    QByteArray const source = m_globalAllergensInfo.toLocal8Bit();
    return QCoreApplication::translate("GeneralSettings", source.constData(), "$User:GlobalAllergensInfo");
}

void GeneralSettings::setDeliveriesBeforeShowingQuestionnaire(int deliveries)
{
    update(this, m_deliveriesBeforeShowingQuestionnaire, deliveries,
        &GeneralSettings::deliveriesBeforeShowingQuestionnaireChanged);
}

void GeneralSettings::setProductNameMode(GeneralSettings::ProductNameMode mode)
{
    if (!storeIfChanged(m_productNameMode, mode))
        return;
    emit productNameModeChanged();
    if (gCoreEnv)
        gCoreEnv->translator()->setTranslatedModeSelected(mode == TranslatedName);
}

void GeneralSettings::setExitMenuTimerTimeout(qint64 seconds)
{
    update(this, m_exitMenuTimerTimeout, seconds, &GeneralSettings::exitMenuTimerTimeoutChanged);
}

void GeneralSettings::setTossaniFiltersButtonDisplayed(bool displayed)
{
    update(this, m_tossaniFiltersButtonDisplayed, displayed, &GeneralSettings::tossaniFiltersButtonDisplayedChanged);
}

void GeneralSettings::setBlueRedManagerEnabled(bool enabled)
{
    update(this, m_blueRedManagerEnabled, enabled, &GeneralSettings::blueRedManagerEnabledChanged);
}

void GeneralSettings::setWebcamEnabled(bool enabled)
{
    update(this, m_webcamEnabled, enabled, &GeneralSettings::webcamEnabledChanged);
}

void GeneralSettings::setNtpEnabled(bool enabled)
{
    update(this, m_ntpEnabled, enabled, &GeneralSettings::ntpEnabledChanged);
}

void GeneralSettings::handleMotion()
{
    LauncherConnector *launcher = LauncherConnector::instance();
    if (!launcher)
        return;
    if (m_webcamEnabled)
        launcher->launchMotion();
    else
        launcher->killMotion();
}

void GeneralSettings::setErogationModuleVisibility(bool video, bool weather, bool news, bool option)
{
    m_isVideosErogationModuleVisible = video;
    m_isWeatherErogationModuleVisible = weather;
    m_isNewsErogationModuleVisible = news;
    m_isOptionsErogationModuleVisible = option;
    emit erogationModuleVisibilityChanged();
}

bool GeneralSettings::validateOperatorInfo(QString number, QString name, QString societyName, QString societyAddress)
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return false;
    setServiceNumber(number);
    setTechnicianName(name);
    setSocietyName(societyName);
    setSocietyAddress(societyAddress);
    return configuration->saveGeneralSettings();
}

QString GeneralSettings::forceErogationModelToString(GeneralSettings::ForceErogationRules rule) const
{
    switch (rule) {
    case ErogationAllowed:
        //: Shown in Cup Settings menu: if cup is not present, user CAN force delivery OR just place the cup to start
        //: delivery automatically
        return tr("Allowed by button");
    case ErogationAllowedWithConfirm:
        //: Shown in Cup Settings menu, if cup is not present, user CAN force delivery placing the cup in the right
        //: position AND confirming
        return tr("Allowed by button only when cup is detected");
    default:
        //: Shown in Cup Settings menu: if cup is not present, user CAN'T force delivery BUT can just place the cup to
        //: start delivery automatically
        return tr("Not allowed");
    }
}

QStringList GeneralSettings::forceErogationRulesModel() const
{
    int const index = staticMetaObject.indexOfEnumerator("ForceErogationRules");
    if (index < 0) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "impossible to retreive index for enum 'ForceErogationRules', check its name";
        return {};
    }
    QMetaEnum const rules = staticMetaObject.enumerator(index);
    QStringList model;
    for (int i = 0; i < rules.keyCount(); ++i)
        model.append(forceErogationModelToString(static_cast<ForceErogationRules>(rules.value(i))));
    return model;
}

void GeneralSettings::updatePlaylistType(int oldPlaylistId, int newPlaylistId, VideoPlaylist::PlaylistType playlistType)
{
    if (oldPlaylistId == newPlaylistId)
        return;
    Configuration *configuration = currentConfiguration();
    auto moveRole = [&](int id, bool add) {
        for (VideoPlaylist *playlist : m_playlistSettings.playlists()) {
            if (playlist->dbId() != id)
                continue;
            bool const had = playlist->hasTypeFlag(playlistType);
            if (add)
                playlist->addTypeFlag(playlistType);
            else
                playlist->removeTypeFlag(playlistType);
            if (configuration && !configuration->savePlaylist(playlist)) {
                // Memory and file agree again.
                if (had)
                    playlist->addTypeFlag(playlistType);
                else
                    playlist->removeTypeFlag(playlistType);
                LogFormatter(LogLevel::Error).log(Log::Global)
                    << Q_FUNC_INFO << ": Failed to store the role of playlist" << id;
            }
            return;
        }
    };
    moveRole(oldPlaylistId, false);
    moveRole(newPlaylistId, true);
}
