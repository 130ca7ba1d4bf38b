/*
 * Declares the base of the menu entries, a QQuickItem whose state is published to QML as notifying
 * properties. An entry has two parents: the visual parent item, from which its address is
 * computed, and the parent menu, a guarded link through which it climbs to the tree for navigation
 * and rank checks. Whether it is available now and who may be granted access are kept apart: the
 * first is a set of flags, the second a list of user ids. Derived classes change the behaviour
 * through the virtual methods, which do little or nothing here.
 */
#pragma once

#include "TechnicalUser.h"
#include "ztgui_export.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QUrl>

// Forward declarations are enough for the pointers below; code that needs the complete classes has
// to stay in the .cpp, which includes their headers.
class MenuNode;
class MenuTree;

// One entry of the technician menu, declared in QML. Its place among its siblings is its menu index; the
// dotted hierarchy index, computed from the visual parents, is the address by which the menu finds it.
class ZTGUI_EXPORT MenuItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Action action READ action WRITE setAction NOTIFY actionChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString contextTitle READ contextTitle WRITE setContextTitle NOTIFY contextTitleChanged)
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY subtitleChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(int menuIndex READ menuIndex WRITE setMenuIndex NOTIFY menuIndexChanged)
    Q_PROPERTY(QString hierarchyIndex READ hierarchyIndex NOTIFY menuIndexChanged)
    Q_PROPERTY(QUrl iconSource READ iconSource WRITE setIconSource NOTIFY iconSourceChanged)
    Q_PROPERTY(bool selected READ isSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool visibleInMenu READ isVisibleInMenu NOTIFY visibleInMenuChanged)
    Q_PROPERTY(bool inCurrentMenu READ isInCurrentMenu NOTIFY inCurrentMenuChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY availableChanged)
    Q_PROPERTY(bool isAvailableToCurrentUser READ isAvailableToCurrentUser NOTIFY availableChanged)
    Q_PROPERTY(bool availableToAllUsers READ availableToAllUsers WRITE setAvailableToAllUsers NOTIFY availableChanged)
    Q_PROPERTY(bool availabilityCondition READ availabilityCondition WRITE setAvailabilityConditionValue NOTIFY
            availableChanged)
    Q_PROPERTY(bool isFavorite READ isFavorite WRITE setIsFavorite NOTIFY isFavoriteChanged)
    Q_PROPERTY(MenuNode *parentMenu READ parentMenu NOTIFY parentMenuChanged)
    Q_PROPERTY(bool isMenuNode READ isMenuNode CONSTANT)
    Q_PROPERTY(bool isMenuPage READ isMenuPage CONSTANT)
    Q_PROPERTY(bool isVisibleInSettings READ isVisibleInSettings WRITE setIsVisibleInSettings NOTIFY
            isVisibleInSettingsChanged)
    Q_PROPERTY(int pageHeight READ pageHeight WRITE setPageHeight NOTIFY pageHeightChanged)
    Q_PROPERTY(
        bool statusBarVisible READ isStatusBarVisible WRITE setIsStatusBarVisible NOTIFY isStatusBarVisibleChanged)
    Q_PROPERTY(bool isRootItem READ isRootItem WRITE setRootItem NOTIFY isRootItemChanged)
    Q_PROPERTY(bool canBeFavorite READ canBeFavorite WRITE setCanBeFavorite NOTIFY canBeFavoriteChanged)
    Q_PROPERTY(bool isInHistory READ isInHistory WRITE setInHistory NOTIFY isInHistoryChanged)
    Q_PROPERTY(unsigned int capKeysVisibleButtons READ capKeysVisibleButtonsMask WRITE setCapKeysVisibleButtons NOTIFY
            capKeysVisibleButtonsChanged)
    Q_PROPERTY(unsigned int capKeysEnabledButtons READ capKeysEnabledButtonsMask WRITE setCapKeysEnabledButtons NOTIFY
            capKeysEnabledButtonsChanged)
    Q_PROPERTY(QStringList capKeysButtonsTexts READ capKeysButtonsTexts WRITE setCapKeysButtonsTexts NOTIFY
            capKeysButtonsTextsChanged)
    Q_PROPERTY(bool hidden READ isHidden WRITE setHidden NOTIFY hiddenChanged)

public:
    // The functions of the technician menu. The numbers are stored with access rights and favourites.
    enum Action
    {
        // The value of a new entry until an action is assigned. It is distinct from ActionNone,
        // which is 0, so a test against 0 does not find entries that were never given an action.
        ActionUndefined = -1,
        ActionNone = 0,
        ActionRoot = 1,
        ActionDailyAction = 2,
        ActionMachineSettings = 3,
        ActionGuiCustom = 4,
        ActionMachineInfo = 5,
        ActionFailures = 6,
        ActionStatistics = 7,
        ActionFavorites = 8,
        ActionEnergySaving = 9,
        ActionPaymentSystem = 10,
        ActionImportExport = 11,
        ActionConfig = 12,
        ActionSystem = 13,
        ActionDevelopment = 14,
        ActionTest = 15,
        ActionBackupGroup = 16,
        ActionRestoreGroup = 17,
        ActionImportGroup = 18,
        ActionExportGroup = 19,
        ActionSelect = 20,
        ActionCleaning = 21,
        ActionShowActiveFav = 22,
        ActionResetFav = 23,
        ActionShowHistory = 24,
        ActionActiveFailure = 25,
        ActionExportMenu = 26,
        ActionShowLog = 27,
        ActionShowDMesg = 28,
        // The spelling of this name, like that of ActionShowBevergeEdition, is part of the
        // interface: Q_ENUM publishes enumerators by name, so renaming one breaks QML or text
        // lookups that use it.
        ActionExportSytemState = 29,
        ActionShowBevergeEdition = 30,
        ActionShowStatistics = 31,
        ActionResetStatistics = 32,
        ActionModifyGuiCustos = 33,
        ActionSelectGuiCustos = 34,
        ActionImportGuiCustos = 35,
        ActionExportGuiCustos = 36,
        ActionTestMachineOutputs = 37,
        ActionTestMachineInputs = 38,
        ActionAutomaticTest = 39,
        ActionParameterTest = 40,
        ActionTouchSimulatorTest = 41,
        ActionBoilerParameters = 42,
        ActionUserAccess = 43,
        ActionFilling = 44,
        ActionCashAction = 45,
        ActionDisplayParameters = 46,
        ActionPlaylist = 47,
        ActionTextFeed = 48,
        ActionSensorSettings = 49,
        ActionMaintenanceMenu = 50,
        ActionAutomaticRinsing = 51,
        ActionNextMaintenance = 52,
        ActionMaintenanceNotify = 53,
        ActionColdWaterSettings = 54,
        ActionSalesAudit = 55,
        ActionEvadts = 56,
        ActionVideoImportExport = 57,
        ActionSetDataTime = 58,
        ActionLanguages = 59,
        ActionNetworkSettings = 60,
        ActionSwUpdate = 61,
        ActionMachineNumber = 62,
        ActionEnergySavingSettings = 63,
        ActionEnergySavingBands = 64,
        ActionPaymentProtocol = 65,
        ActionPaymentPrice = 66,
        ActionPaymentCashAction = 67,
        ActionImportGraphic = 68,
        ActionExportErrorLog = 69,
        ActionImportVideoImage = 70,
        ActionImportBackup = 71,
        ActionTestCupSensor = 72,
        ActionFillEmptyBoiler = 73,
        ActionTestCompleteSel = 74,
        ActionReleaseCoin = 75,
        ActionResetToFirstOn = 76,
        ActionInstallationDate = 77,
        ActionCanisterLevelSettings = 78,
        ActionOperatorInfo = 79,
        ActionShowHistoryEvent = 80,
        ActionSolidWasteSettings = 81,
        ActionSolidWasteEmpty = 82,
        ActionEspressoSettings = 83,
        ActionCupSensorSettings = 84,
        ActionFanSettings = 85,
        ActionLightsSettings = 86,
        ActionMixerUnpack = 87,
        ActionVolumetricCounterCalibration = 88,
        ActionActuatorsSettings = 89,
        ActionDisplaySettings = 90,
        ActionEditTranslations = 91,
        ActionSoftwareVersion = 92,
        ActionCashActionPaymentMenu = 93,
        ActionConfigurationTranslations = 94,
        ActionDocumentation = 95,
        ActionMachineGeneralSettings = 96,
        ActionDrinkSettingsDisplayItem = 97,
        ActionDrinkSettingsBeveragesItem = 98,
        ActionDrinkSettingsBeveragesDisplayedItem = 99,
        ActionDrinkSettingsBeveragesAvailableItem = 100,
        ActionDrinkSettingsBeveragesUnavailableItem = 101,
        ActionDrinkSettingsRecipesItem = 102,
        ActionDrinkSettingsRecipesDisplayedItem = 103,
        ActionDrinkSettingsRecipesAvailableItem = 104,
        ActionDrinkSettingsRecipesUnavailableItem = 105,
        ActionDrinkSettingsIngredientsItem = 106,
        ActionPaymentGeneralSettings = 107,
        ActionChangeGiverSettings = 108,
        // Related functions do not share one range: the coin settings are 109 to 112 and also 192,
        // the bill settings 135, 137 and 138. Test for single values, not for a span of numbers.
        ActionCoinSettingsAccepted = 109,
        ActionCoinSettingsAcceptedExactChange = 110,
        ActionCoinSettingsReturned = 111,
        ActionCoinSettingsExactChangeSettings = 112,
        ActionCurrencySelection = 113,
        ActionShowAudit = 114,
        // From here to 122, and again at 136, the names lack the Action prefix, so a search for
        // that prefix misses them. They are ordinary values of the same enum.
        EvadtsSerialExport = 115,
        EvadtsFileExport = 116,
        PaymentPriceMenu = 117,
        PaymentMdbMenu = 118,
        PaymentMdbCoinsMenu = 119,
        PaymentExecutiveMenu = 120,
        PaymentCoinValidatorMenu = 121,
        PaymentProtocolMenu = 122,
        ActionTranslationImportExport = 123,
        ActionFingerTestsImportExport = 124,
        ActionShowSystemStatus = 125,
        ActionSelectGuiPackages = 126,
        // Easily confused with ActionGlobalPriceItem, which is 227: the two differ by one word in
        // the name and one digit in the number.
        ActionGlobalPrice = 127,
        ActionBeveragePrice = 128,
        ActionCashlessSettings = 129,
        ActionEthernetSettings = 130,
        ActionBluetoothSettings = 131,
        ActionWifiSettings = 132,
        ActionExportDosesTableMenu = 133,
        ActionValidatorSettings = 134,
        ActionBillValidatorSettings = 135,
        PaymentMdbBillsMenu = 136,
        ActionBillSettingsAccepted = 137,
        ActionBillSettingsAcceptedExactChange = 138,
        ActionDrinkSettingsPhysicalLayoutItem = 139,
        ActionFingerSimulatorTestMenu = 140,
        ActionImageImportExport = 141,
        ActionTestMachineAllOutputs = 142,
        ActionPaymentFreeVendCode = 143,
        ActionPaymentExecutiveSettings = 144,
        ActionPaymentTimeBands = 145,
        ActionFirewallSettings = 146,
        ActionTeaBrewerSettings = 147,
        ActionTestTouchScreen = 148,
        ActionCashlessKeyVerification = 149,
        ActionDrinkSettingsCupTypeItem = 150,
        ActionColdWaterCalibration = 151,
        ActionEnvironmentVariable = 152,
        ActionCleaningWarningSettings = 153,
        ActionCleaningWarningRemaining = 154,
        ActionExportMachineDatabase = 155,
        ActionPumpCalibration = 156,
        ActionDrinkSettingsCategoryItem = 157,
        ActionFreshMilkCalibration = 158,
        ActionBeverageItemNumber = 159,
        ActionEvadtsCustomization = 160,
        ActionConnectivity = 161,
        ActionEmailAlerts = 162,
        ActionEmailGeneralSettings = 163,
        ActionEmailEventSettings = 164,
        ActionEmailFailureSettings = 165,
        ActionEmailEvadtsSettings = 166,
        ActionValidatorLineValues = 167,
        ActionEnvironmentImportExport = 168,
        ActionDevelopmentExport = 169,
        ActionProductsMenu = 170,
        ActionMachineContentMenu = 171,
        ActionSettingsSnacksDisplayedItem = 172,
        ActionMilkSettings = 173,
        ActionSettingsSnacksItem = 174,
        ActionSettingsIngredientsItem = 175,
        ActionSettingsSnacksAvailableItem = 176,
        ActionGrindingRegulationSettings = 177,
        ActionGrindingRegulationTest = 178,
        ActionCupDispenserSettings = 179,
        ActionBranchPipeSettings = 180,
        ActionSettingsSpecialProductsItem = 181,
        ActionSettingsSpecialProductsAvailableItem = 182,
        ActionSettingsSpecialProductsDisplayedItem = 183,
        ActionSlaveMachineSettings = 184,
        ActionPreDeliveringSettings = 185,
        ActionGrinderRegulation = 186,
        ActionColdProductsId = 187,
        ActionSystemReboot = 188,
        ActionInactivitySettings = 189,
        ActionModemSettings = 190,
        ActionImportEvadtsConf = 191,
        ActionCoinSettingsVendTokenValue = 192,
        ActionSettingsProductFilterItem = 193,
        ActionDrinkSettingsButtonsBeverages = 194,
        ActionDrinkSettingsBeverages = 195,
        ActionDrinkSettingsBeverageEdition = 196,
        ActionSlaveMachinesConnectionMenu = 197,
        // The pair for the first slave machine is 198 and 199, the one for the second 273 and 274.
        // The numbers in between belong to other functions, so the second pair cannot be reached
        // by counting on from the first.
        ActionExportFirstSlaveMachinesRQSetup = 198,
        ActionImportFirstSlaveMachinesRQSetup = 199,
        ActionLockUserUISettings = 200,
        ActionResetActiveFailures = 201,
        ActionConfigurationGroupBackupAndRestoreMenu = 202,
        ActionCalibrationsMenu = 203,
        ActionCalibrationFlowMeter = 204,
        ActionTestCapKeys = 205,
        ActionPromotionsMenu = 206,
        ActionPromotionsDisplayedMenu = 207,
        ActionPromotionsAvailableMenu = 208,
        ActionNozzleType = 209,
        ActionStirrerSettings = 210,
        ActionRqRemoteDisplayItem = 211,
        ActionStepRecipeMenu = 212,
        ActionRecipeCustomizations = 213,
        // The five names with CoffeeToGo from 214 to 218 have near twins spelled CofeToGo from 230
        // to 234, each 16 higher. They are separate values: a case written for 214 does not catch
        // 230. ActionCoffeeToGoRotationSelection, 219, has no such twin.
        ActionSettingsCoffeeToGoDisplayedItem = 214,
        ActionSettingsCoffeeToGoAvailableItem = 215,
        ActionSettingsCoffeeToGoItem = 216,
        ActionCoffeeToGoConnectionMenu = 217,
        ActionCoffeeToGoSettings = 218,
        ActionCoffeeToGoRotationSelection = 219,
        ActionUpsellingMenu = 220,
        ActionUpsellingAvailable = 221,
        ActionUpsellingUnavailable = 222,
        ActionPlaylistImportExport = 223,
        ActionSyrupSettings = 224,
        ActionSpeakerSettings = 225,
        ActionDisplayDisabledModes = 226,
        ActionGlobalPriceItem = 227,
        ActionOwnCupPrice = 228,
        ActionBeverageSelectionNumber = 229,
        ActionSettingsCofeToGoDisplayedItem = 230,
        ActionSettingsCofeToGoAvailableItem = 231,
        ActionSettingsCofeToGoItem = 232,
        ActionCofeToGoConnectionMenu = 233,
        ActionCofeToGoSettings = 234,
        ActionOrbixMenu = 235,
        ActionOrbixCredits = 236,
        ActionOrbixStatus = 237,
        ActionOrbixConfig = 238,
        // The numbers in these names do not follow the values evenly: ActionOrbixLog takes 247, so
        // Unused10 is 246 but Unused11 is 248. Use the names rather than an offset.
        ActionOrbixUnused3 = 239,
        ActionOrbixUnused4 = 240,
        ActionOrbixUnused5 = 241,
        ActionOrbixUnused6 = 242,
        ActionOrbixUnused7 = 243,
        ActionOrbixUnused8 = 244,
        ActionOrbixUnused9 = 245,
        ActionOrbixUnused10 = 246,
        ActionOrbixLog = 247,
        ActionOrbixUnused11 = 248,
        ActionOrbixUnused12 = 249,
        ActionOrbixUnused13 = 250,
        ActionQuestionnaireSettings = 251,
        ActionGuiReplacement = 252,
        ActionSelectGuiAppImage = 253,
        ActionImportGuiAppImage = 254,
        ActionWebcamSettings = 255,
        ActionHotWaterKitView = 256,
        ActionCloudMenu = 257,
        ActionTelevendMenu = 258,
        ActionTelevendActions = 259,
        ActionTelevendSettings = 260,
        ActionTelevendStatus = 261,
        ActionTelevendLog = 262,
        ActionSelectionModeSetup = 263,
        ActionQuickSelectionMenu = 264,
        ActionQuickSelectionSettings = 265,
        ActionQuickSelectionBeverages = 266,
        ActionMulticupMenu = 267,
        ActionMulticupCupTypesView = 268,
        ActionMulticupCupForColumnView = 269,
        ActionMulticupSettingsView = 270,
        ActionMulticupStatusView = 271,
        ActionMulticupOwnCupSensorManagementView = 272,
        ActionExportSecondSlaveMachinesRQSetup = 273,
        ActionImportSecondSlaveMachinesRQSetup = 274,
        // These five values, 275 to 279, keep their numbers occupied, so the group that follows
        // starts at 280.
        ActionMulticupUnused1 = 275,
        ActionMulticupUnused2 = 276,
        ActionMulticupUnused3 = 277,
        ActionMulticupUnused4 = 278,
        ActionMulticupUnused5 = 279,
        ActionTavloMenu = 280,
        ActionTavloSettings = 281,
        ActionTavloImagesExport = 282,
        // As above, 283 to 287 are occupied by names without a function, and the next named
        // function has 288.
        ActionTavloUnused1 = 283,
        ActionTavloUnused2 = 284,
        ActionTavloUnused3 = 285,
        ActionTavloUnused4 = 286,
        ActionTavloUnused5 = 287,
        ActionClassAPlusSetting = 288,
        ActionDeliveryAreaDoorView = 289,
        ActionCupCarrierSettings = 290,
        ActionManualQRCode = 291,
        ActionManualQRCodeSettings = 292,
        ActionCustomBannerSettings = 293,
        ActionTestProcedures = 294,
        ActionLoyaltyView = 295,
        ActionBatchSugarView = 296,
        ActionNimbexMenu = 297,
        ActionNimbexSettings = 298,
        ActionNimbexLog = 299,
        ActionNimbexReset = 300,
        ActionLicensesMenu = 301,
        // The largest value. The numbers run from -1 to 302 without a gap, so a new function needs
        // 303 or more; giving it a number already in use would make two functions
        // indistinguishable in stored data.
        ActionVacuumSettingsView = 302
    };
    // Makes the names available through the meta-object, so that QML and QMetaEnum can translate
    // between name and number.
    Q_ENUM(Action)

    // Actions of the recipe-edition sub-menu, written to `action` as plain numbers.
    enum RecipeEditionAction
    {
        ActionRecipeNoAction = 0,
        // These numbers overlap with Action: 1 is also ActionRoot, 2 ActionDailyAction and 3
        // ActionMachineSettings. Code that reads an action therefore has to know whether the entry
        // belongs to the recipe-edition sub-menu before it interprets the number.
        ActionRecipeEdition = 1,
        ActionStepEdition = 2,
        ActionCustomizationEdition = 3
    };
    Q_ENUM(RecipeEditionAction)

    explicit MenuItem(QQuickItem *parent = nullptr);
    ~MenuItem() override;

    Action action() const { return m_action; }
    // This setter and most of the simple ones below are generated by a macro in the .cpp, so a
    // search for their qualified names finds no definition. They emit nothing when the value is
    // unchanged.
    void setAction(Action action);
    QString title() const { return m_title; }
    void setTitle(QString const &title);
    QString contextTitle() const { return m_contextTitle; }
    void setContextTitle(QString const &contextTitle);
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(QString const &subtitle);
    QString description() const { return m_description; }
    void setDescription(QString const &description);
    // It is -1 until set, and the address uses it as it stands: an unset entry inside entry 3 gets
    // "3.-1". Set the index before anything looks the entry up by its address.
    int menuIndex() const { return m_menuIndex; }
    void setMenuIndex(int menuIndex);
    QUrl iconSource() const { return m_iconSource; }
    void setIconSource(QUrl const &iconSource);

    // Selection, visibility in the menu and membership of the current menu have no WRITE in their
    // properties: QML can bind to them, but C++ sets them.
    bool isSelected() const { return m_selected; }
    // Calls onSelectedChanged before selectedChanged is emitted.
    void setSelected(bool selected);
    // Separate from the visible property of QQuickItem, which the constructor switches off.
    // Setting this flag does not show the item by itself.
    bool isVisibleInMenu() const { return m_visibleInMenu; }
    void setVisibleInMenu(bool visible);
    bool isInCurrentMenu() const { return m_inCurrentMenu; }
    void setInCurrentMenu(bool inCurrentMenu);

    // The flag for the current user. It is not derived from the list of authorised users, so
    // whoever changes the user or the list has to set it again.
    bool availableToUser() const { return m_availableToUser; }
    bool availableToAllUsers() const { return m_availableToAllUsers; }
    void setAvailableToAllUsers(bool available);
    bool availabilityCondition() const { return m_availabilityCondition; }
    void setAvailabilityConditionValue(bool condition);
    // Either flag is enough: an entry open to all users stays available when the flag for the
    // current user is false.
    bool isAvailableToCurrentUser() const { return m_availableToAllUsers || m_availableToUser; }
    // The condition has the last word: with availableToAllUsers true and the condition false,
    // isAvailableToCurrentUser is true but isAvailable is false.
    bool isAvailable() const { return isAvailableToCurrentUser() && m_availabilityCondition; }

    bool isFavorite() const { return m_isFavorite; }
    // Null when no menu was set or when the node has been destroyed since. It is defined in the
    // .cpp because the guarded pointer converts to MenuNode by a cast that needs the complete
    // class.
    MenuNode *parentMenu() const;
    void setParentMenu(MenuNode *parentMenu);
    // The tree at the top of the parentMenu chain, null when the chain ends in a plain node.
    MenuTree *menuTree() const;

    // Returns a copy, so changing the result does not change the rights of the entry.
    QList<TechnicalUser::UserID> authorizedUsers() const { return m_authorizedUsers; }
    // Replaces the list; Factory is always kept. Emits nothing.
    bool setAuthorizedUsers(QList<TechnicalUser::UserID> users);

    bool isVisibleInSettings() const { return m_isVisibleInSettings; }
    void setIsVisibleInSettings(bool visible);
    int pageHeight() const { return m_pageHeight; }
    void setPageHeight(int pageHeight);
    bool isStatusBarVisible() const { return m_statusBarVisible; }
    void setIsStatusBarVisible(bool visible);
    // A stored flag that is independent of the virtual isRoot(). The computation of the address
    // stops at isRoot(), so setting this flag does not shorten an address.
    bool isRootItem() const { return m_isRootItem; }
    void setRootItem(bool rootItem);
    bool canBeFavorite() const { return m_canBeFavorite; }
    void setCanBeFavorite(bool canBeFavorite);
    bool isInHistory() const { return m_isInHistory; }
    void setInHistory(bool inHistory);
    // The property reads this unsigned form; the slot of similar name without "Mask" returns the
    // same bits as an int.
    unsigned int capKeysVisibleButtonsMask() const { return m_capKeysVisibleButtons; }
    void setCapKeysVisibleButtons(unsigned int buttons);
    unsigned int capKeysEnabledButtonsMask() const { return m_capKeysEnabledButtons; }
    void setCapKeysEnabledButtons(unsigned int buttons);
    bool isHidden() const { return m_hidden; }

    // Virtual because an entry outside a QML tree has no visual parents to compute from:
    // FakeMenuItem returns a stored text instead. show() and toString() use whatever the override
    // returns.
    virtual QString hierarchyIndex() const;
    // This and isMenuPage back CONSTANT properties, for which QML expects no change, so an
    // override has to return the same value for the whole life of the object.
    virtual bool isMenuNode() const { return false; }
    virtual bool isMenuPage() const { return false; }
    // Both forms of goTo, and reset, are empty here, so calling them on an entry that does not
    // override them has no effect and reports nothing.
    virtual void goTo(QList<int> path);
    virtual void goTo(MenuItem *item);
    virtual void reset() { }
    virtual QString toString() const;

public slots:
    // An entry that returns true ends the climb of hierarchyIndex and contributes no part, so
    // addresses start with the index of the entry below the root.
    virtual bool isRoot() const { return false; }
    void setAvailableToUser(bool available);
    // The result is true in this class, also when nothing changed. A write through the property
    // discards it, so a caller that needs the result has to call the slot.
    bool setIsFavorite(bool isFavorite);
    void setHidden(bool hidden);
    void setCapKeysButtonsTexts(QStringList const &texts);
    // A mask with its highest bit set comes out as a negative int here; compare single bits rather
    // than the size of the number.
    int capKeysVisibleButtons() const { return static_cast<int>(m_capKeysVisibleButtons); }
    int capKeysEnabledButtons() const { return static_cast<int>(m_capKeysEnabledButtons); }
    QStringList capKeysButtonsTexts() const { return m_capKeysButtonsTexts; }

    // Looks at availableToAllUsers and the list of ids, not at the flag for the current user or
    // the availability condition. It can thus be true for an entry that is not available at the
    // moment.
    bool isUserAuthorized(int id) const;
    // Both ids are rank numbers, the smaller one being the higher rank. Equal ids give false, so a
    // user cannot change his own access.
    bool isAccessModifiable(int currentUser, int targetUserID) const;
    // False means that the change was not permitted or that it would have taken the right from
    // Factory. True is also returned when the list already had the wanted state, in which case
    // accessChanged may not be emitted at all.
    bool setUserAccess(int currentUser, int targetUserID, bool isAccess);
    // Emits availabilityErrorTriggered and changes no state; showing the error is left to whoever
    // is connected.
    void availabilityError();
    void show();

signals:
    void actionChanged(MenuItem::Action action);
    void titleChanged(QString title);
    void contextTitleChanged();
    void subtitleChanged(QString subtitle);
    void descriptionChanged(QString description);
    // Also the notifier of hierarchyIndex, because the entry's own index is the last part of its
    // address.
    void menuIndexChanged(int index);
    void iconSourceChanged(QUrl iconSource);
    void selectedChanged(bool selected);
    void visibleInMenuChanged(bool visible);
    void inCurrentMenuChanged(bool inCurrentMenu);
    // Shared by four properties, so a handler has to read the one it needs. It can arrive although
    // isAvailable kept its value, for example when the user flag changes on an entry open to all
    // users.
    void availableChanged();
    void isFavoriteChanged();
    void parentMenuChanged();
    void isVisibleInSettingsChanged(bool arg);
    void pageHeightChanged();
    void isStatusBarVisibleChanged();
    void isRootItemChanged();
    void canBeFavoriteChanged();
    void isInHistoryChanged();
    void capKeysVisibleButtonsChanged();
    void capKeysEnabledButtonsChanged();
    void capKeysButtonsTextsChanged();
    void hiddenChanged();
    // Emitted for each id added or removed, so one call of setUserAccess that cascades over three
    // ranks may emit it three times.
    void accessChanged();
    void availabilityErrorTriggered();

protected:
    // A hook for derived classes. The new state is already stored when it runs, so isSelected()
    // agrees with the argument, and it is not called when the selection stays the same.
    virtual void onSelectedChanged(bool selected);

private:
    Action m_action = ActionUndefined;
    QString m_title;
    QString m_contextTitle;
    QString m_subtitle;
    QString m_description;
    int m_menuIndex = -1;
    QUrl m_iconSource;
    bool m_selected = false;
    bool m_visibleInMenu = false;
    bool m_inCurrentMenu = false;
    // With these three defaults a new entry is available to the current user right away, without
    // being open to all users.
    bool m_availableToUser = true;
    bool m_availableToAllUsers = false;
    bool m_availabilityCondition = true;
    bool m_isFavorite = false;
    // Guarded: an entry may outlive the node that registered it while the QML engine tears the menu down.
    QPointer<MenuNode> m_parentMenu;
    // Starts empty, without Factory. Until it is filled, and unless the entry is open to all
    // users, isUserAuthorized is false for any id and setUserAccess refuses its changes;
    // setAuthorizedUsers has to come first.
    QList<TechnicalUser::UserID> m_authorizedUsers;
    bool m_isVisibleInSettings = false;
    int m_pageHeight = 0;
    bool m_statusBarVisible = true;
    bool m_isRootItem = false;
    // This and m_isInHistory start true, so an entry that should stay out of the favourites or the
    // history has to say so.
    bool m_canBeFavorite = true;
    bool m_isInHistory = true;
    unsigned int m_capKeysVisibleButtons = 0;
    unsigned int m_capKeysEnabledButtons = 0;
    // Not tied to the two masks: setting the texts leaves the visible and enabled bits as they
    // are.
    QStringList m_capKeysButtonsTexts;
    // Independent of m_visibleInMenu and of the item's own visibility; setHidden changes neither
    // of them.
    bool m_hidden = false;
};
