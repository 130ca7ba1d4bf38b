/*
 * Gives QML one object to bind to, whose notify signals tell the bindings when to read again. The
 * screen modules and timers are members of the manager and live exactly as long as it does. The
 * language functions share three lists of pointers, one with all entries and two that divide them
 * into used and unused. Each default language exists twice, as the id in force and as the entry
 * chosen in the editor, and saving makes the first follow the second. After the lists are rebuilt,
 * pointers to entries must be looked up again by id.
 */
#pragma once

#include "dialog/ModalItem.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiLayout.h"
#include "guimodule/GuiModule.h"
#include "guimodule/GuiTimer.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/ScreenSaverModule.h"
#include "guimodule/ServiceMenuModule.h"
#include "guimodule/TaskRunnerModule.h"
#include "guimodule/UserActivityMonitoring.h"
#include "guimodule/UserSelectionModule.h"
#include "ztgui_export.h"

#include <QList>
#include <QLocale>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

// A forward declaration is enough here because the class is used only through pointers. Code that
// calls into it has to include its header.
class Configuration;

// Decides which screen module the QML shows from the machine's state and the inactivity timers, opens and
// closes the state dialogs, keeps the selection mode, the languages of both interfaces, the grid layouts,
// the modal-dialog stack and the toast.
class ZTGUI_EXPORT GuiManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ServiceMenuModule *serviceMenuModule READ serviceMenuModule CONSTANT)
    Q_PROPERTY(UserSelectionModule *userSelectionModule READ userSelectionModule CONSTANT)
    Q_PROPERTY(InitLoadingModule *initLoadingModule READ initLoadingModule CONSTANT)
    Q_PROPERTY(GuiModule *forceToFactoryModule READ forceToFactoryModule CONSTANT)
    Q_PROPERTY(TaskRunnerModule *taskRunnerModule READ taskRunnerModule CONSTANT)
    Q_PROPERTY(ScreenSaverModule *screenSaverModule READ screenSaverModule NOTIFY screenSaverModuleChanged)
    Q_PROPERTY(QLocale::Language defaultLanguageTechUi READ defaultLanguageTechUi NOTIFY defaultLanguageChanged)
    Q_PROPERTY(QLocale::Language defaultLanguageUserUi READ defaultLanguageUserUi NOTIFY defaultLanguageChanged)
    Q_PROPERTY(bool lockLanguage READ lockLanguage WRITE setLockLanguage NOTIFY lockLanguageChanged)
    Q_PROPERTY(QString applicationFontFamily READ applicationFontFamily NOTIFY applicationFontChanged)
    Q_PROPERTY(int maximumPossibleLanguages READ maximumPossibleLanguages CONSTANT)
    Q_PROPERTY(GuiLanguage *currentLanguage READ currentLanguage WRITE setCurrentLanguage NOTIFY languagesChanged)
    Q_PROPERTY(int currentLanguageIndex READ currentLanguageIndex NOTIFY languagesChanged)
    Q_PROPERTY(GuiLanguage *currentDefaultLanguageTechUi READ currentDefaultLanguageTechUi WRITE
            setCurrentDefaultLanguageTechUi NOTIFY currentDefaultLanguageTechUiChanged)
    Q_PROPERTY(GuiLanguage *currentDefaultLanguageUserUi READ currentDefaultLanguageUserUi WRITE
            setCurrentDefaultLanguageUserUi NOTIFY currentDefaultLanguageUserUiChanged)
    Q_PROPERTY(bool isReservationTimerActive READ isReservationTimerActive WRITE setIsReservationTimerActive NOTIFY
            isReservationTimerActiveChanged)
    Q_PROPERTY(QQmlListProperty<GuiLanguage> languages READ languagesProperty NOTIFY languagesChanged)
    Q_PROPERTY(
        QQmlListProperty<GuiLanguage> languagesNotSelected READ languagesNotSelectedProperty NOTIFY languagesChanged)
    Q_PROPERTY(QQmlListProperty<GuiLanguage> allLanguages READ allLanguagesProperty NOTIFY languagesChanged)
    Q_PROPERTY(bool isLanguagesIsInitialState READ isLanguagesIsInitialState NOTIFY isLanguagesIsInitialStateChanged)
    Q_PROPERTY(bool heatingDialogVisible READ heatingDialogVisible NOTIFY heatingDialogVisibleChanged)
    Q_PROPERTY(bool cleaningDialogVisible READ cleaningDialogVisible NOTIFY cleaningDialogVisibleChanged)
    Q_PROPERTY(bool needCleaningDialogVisible READ needCleaningDialogVisible NOTIFY needCleaningDialogVisibleChanged)
    Q_PROPERTY(bool checkingWaterDialogVisible READ checkingWaterDialogVisible NOTIFY checkingWaterDialogVisibleChanged)
    Q_PROPERTY(bool outOfServiceDialogVisible READ outOfServiceDialogVisible NOTIFY outOfServiceDialogVisibleChanged)
    Q_PROPERTY(bool energySavingDialogVisible READ energySavingDialogVisible NOTIFY energySavingDialogVisibleChanged)
    Q_PROPERTY(bool serviceMenuWillExit READ serviceMenuWillExit NOTIFY serviceMenuWillExitChanged)
    Q_PROPERTY(bool brewerInitDialogVisible READ brewerInitDialogVisible NOTIFY brewerInitDialogVisibleChanged)
    Q_PROPERTY(
        bool emptyWaterErrorDialogVisible READ emptyWaterErrorDialogVisible NOTIFY emptyWaterErrorDialogVisibleChanged)
    Q_PROPERTY(bool toastVisible READ toastVisible NOTIFY toastChanged)
    Q_PROPERTY(QString toastText READ toastText NOTIFY toastChanged)
    Q_PROPERTY(QString layoutFile READ layoutFile CONSTANT)
    Q_PROPERTY(QQmlListProperty<GuiLayout> categoriesLayouts READ categoriesLayoutsProperty CONSTANT)
    Q_PROPERTY(bool showMessage READ showMessage WRITE setShowMessage NOTIFY showMessageChanged)
    Q_PROPERTY(QString showMessageText READ showMessageText NOTIFY showMessageTextChanged)
    Q_PROPERTY(bool useNativeGUI READ useNativeGUI CONSTANT)
    Q_PROPERTY(bool forceNativeServiceMenuGUI READ forceNativeServiceMenuGUI CONSTANT)
    Q_PROPERTY(SelectionMode selectionMode READ selectionMode WRITE setSelectionMode NOTIFY selectionModeChanged)
    Q_PROPERTY(
        QVariantList availableSelectionModes READ availableSelectionModesVariant NOTIFY availableSelectionModesChanged)
    Q_PROPERTY(gui::dialog::ModalItem *topMostDialog READ topMostDialog NOTIFY topMostDialogChanged)

public:
    // These values are the keys of m_modules and the argument of showModule(). A new module needs
    // a value here and an entry in that map, or module() returns null for it.
    enum GuiModuleId
    {
        InitUi = 0,
        ForceToFactoryUi = 1,
        UserUi = 2,
        TechnicalUi = 3,
        ScreenSaver = 4,
        TaskRunner = 5
    };
    // Registers the enum with the meta-object system, so QML can use the value names and debug
    // output prints them instead of numbers.
    Q_ENUM(GuiModuleId)

    enum SelectionMode
    {
        // This is also the mode that m_selectionMode starts with.
        Category = 0,
        Direct = 1
    };
    Q_ENUM(SelectionMode)

    enum LayoutMode
    {
        // The two layout modes are the keys under which m_directSelectionLayoutsMap groups its
        // lists.
        Short = 0,
        Tall = 1
    };
    Q_ENUM(LayoutMode)

    static constexpr int UserUiTimeoutSeconds = 15;
    static constexpr int LanguageTimeoutSeconds = 30;
    static constexpr int ServiceMenuWarningSeconds = 5;
    // From here on the values are milliseconds, while the constants above are seconds. QTimer
    // intervals are milliseconds, so a limit of 30 seconds would have to be passed to it as 30000.
    static constexpr int ScreenSaverTouchInhibitionMs = 1000;
    static constexpr int WebuiCheckDelayMs = 5000;

    // Being explicit, it stops a QObject pointer from turning silently into a manager where one is
    // expected.
    explicit GuiManager(QObject *parent = nullptr);
    ~GuiManager() override;

    // The look-up does not add an entry for an unknown id but returns null, so the result needs a
    // check before use.
    GuiModule *module(GuiModuleId id) const { return m_modules.value(id, nullptr); }
    // Returns the address of a member, so the pointer is not null and the caller must not delete
    // it. The accessors below, down to toastTimer(), work the same way, and their pointers become
    // invalid together with the manager.
    ServiceMenuModule *serviceMenuModule() { return &m_serviceMenuModule; }
    UserSelectionModule *userSelectionModule() { return &m_userSelectionModule; }
    InitLoadingModule *initLoadingModule() { return &m_initLoadingModule; }
    GuiModule *forceToFactoryModule() { return &m_forceToFactoryModule; }
    TaskRunnerModule *taskRunnerModule() { return &m_taskRunnerModule; }
    ScreenSaverModule *screenSaverModule() { return &m_screenSaverModule; }
    GuiTimer *screenSaverTimer() { return &m_screenSaverTimer; }
    GuiTimer *technicalUiTimer() { return &m_technicalUiTimer; }
    GuiTimer *userUiTimer() { return &m_userUiTimer; }
    GuiTimer *languageTimer() { return &m_languageTimer; }
    UserActivityMonitoring *userActivityMonitoring() { return &m_userActivityMonitoring; }
    QTimer *directSelectionReturnTimer() { return &m_directSelectionReturnTimer; }
    QTimer *toastTimer() { return &m_toastTimer; }

    // Native QML interface unless "--nogui" is given without FORCE_NATIVE; read once per process.
    static bool useNativeGUI();
    // Static like useNativeGUI(), so it can be asked before a manager exists, although QML reads
    // both through constant properties.
    static bool forceNativeServiceMenuGUI();
    // The decision itself, of an argument list and the FORCE_NATIVE switch.
    static bool useNativeGUI(QStringList const &arguments, bool forceNative);
    static bool forceNativeServiceMenuGUI(QStringList const &arguments);

    // The flag getters compute nothing. A QML binding therefore sees a new value only once the
    // flag has been stored and its changed signal has gone out.
    bool heatingDialogVisible() const { return m_heatingDialogVisible; }
    bool cleaningDialogVisible() const { return m_cleaningDialogVisible; }
    bool needCleaningDialogVisible() const { return m_needCleaningDialogVisible; }
    bool checkingWaterDialogVisible() const { return m_checkingWaterDialogVisible; }
    bool outOfServiceDialogVisible() const { return m_outOfServiceDialogVisible; }
    bool energySavingDialogVisible() const { return m_energySavingDialogVisible; }
    bool serviceMenuWillExit() const { return m_serviceMenuWillExit; }
    bool brewerInitDialogVisible() const { return m_brewerInitDialogVisible; }
    bool emptyWaterErrorDialogVisible() const { return m_emptyWaterErrorDialogVisible; }
    // Always emit.
    void setHeatingDialogVisible(bool visible);
    void setCleaningDialogVisible(bool visible);
    void setNeedCleaningDialogVisible(bool visible);
    void setCheckingWaterDialogVisible(bool visible);
    void setOutOfServiceDialogVisible(bool visible);
    // Emit on a change only.
    void setEmptyWaterErrorDialogVisible(bool visible);
    void setEnergySavingDialogVisible(bool visible);
    void setBrewerInitDialogVisible(bool visible);
    void setServiceMenuWillExit(bool willExit);

    void enableTouchEvents();
    // The duration is in milliseconds, the same unit as ScreenSaverTouchInhibitionMs.
    void disableTouchEvents(int durationMs);

    SelectionMode selectionMode() const { return m_selectionMode; }
    void setSelectionMode(SelectionMode mode);
    // Returns a copy of the list, so changes made by the caller do not reach the manager.
    QList<SelectionMode> availableSelectionModes() const { return m_availableSelectionModes; }
    // This form is the one behind the availableSelectionModes property, while C++ code can use the
    // typed list above.
    QVariantList availableSelectionModesVariant() const;

    bool showMessage() const { return m_showMessage; }
    QString showMessageText() const { return m_showMessageText; }
    bool isReservationTimerActive() const { return m_isReservationTimerActive; }

    void handleInactivityUserUI();
    void handleInactivityScreenSaver();
    void setupDirectSelectionReturnTimer();
    void updateSelectedCategory();

    // Languages.
    QLocale::Language defaultLanguageTechUi() const { return m_defaultLanguageTechUi; }
    // Both default ids are the values in force. They can differ from the entries returned by
    // currentDefaultLanguageTechUi() and currentDefaultLanguageUserUi(), which hold the editor's
    // choice until it is saved or cancelled.
    QLocale::Language defaultLanguageUserUi() const { return m_defaultLanguageUserUi; }
    void setDefaultLanguageTechUi(QLocale::Language language);
    void setDefaultLanguageUserUi(QLocale::Language language);
    bool lockLanguage() const { return m_lockLanguage; }
    QString applicationFontFamily() const { return m_applicationFontFamily; }
    QString defaultApplicationFontFamily() const { return m_defaultApplicationFontFamily; }
    int maximumPossibleLanguages() const;
    // Null when no language has been set yet or when the index no longer fits the list of used
    // languages.
    GuiLanguage *currentLanguage() const;
    int currentLanguageIndex() const { return m_currentLanguageIndex; }
    // The guarded pointer behind this getter turns into null once its entry has been destroyed, so
    // callers have to allow for null.
    GuiLanguage *currentDefaultLanguageTechUi() const { return m_currentDefaultLanguageTechUi; }
    GuiLanguage *currentDefaultLanguageUserUi() const { return m_currentDefaultLanguageUserUi; }
    // The list is copied but its entries are not. The pointers in it last only until
    // createLanguagesList() schedules the entries for deletion, so they should not be kept across
    // a configuration change.
    QList<GuiLanguage *> languages() const { return m_languages; }
    QList<GuiLanguage *> languagesNotSelected() const { return m_languagesNotSelected; }
    QList<GuiLanguage *> allLanguages() const { return m_allLanguages; }
    void createLanguagesList(QList<QLocale::Language> selected);
    static QString languageToImage(QLocale::Language language);
    static QString languageToKeyboardLayout(QLocale::Language language);
    static void adjustLanguageName(QLocale::Language id, GuiLanguage *language);
    void updateFont(QLocale::Language language);

    // Layouts.
    void createLayoutsLists();
    void clearCategoriesLayoutsList();
    void clearProductsLayoutsList();
    void clearDirectSelectionLayouts();
    QList<GuiLayout *> productsLayouts() const { return m_productsLayoutsList; }
    QList<GuiLayout *> categoriesLayouts() const { return m_categoriesLayouts; }
    QList<GuiLayout *> directSelectionLayouts() const;
    QList<GuiLayout *> bestSellerLayouts() const;
    QString layoutFile() const;

    // Dialogs and toast.
    gui::dialog::ModalItem *topMostDialog() const;
    QList<gui::dialog::ModalItem *> dialogs() const;
    bool toastVisible() const { return m_toastVisible; }
    QString toastText() const { return m_toastText; }

public slots:
    void showUserSelection();
    void showServiceMenu();
    void showScreenSaver();
    void showInitLoading();
    void showForceToFactoryModule();
    void showTaskRunner();
    void stopApplication();
    // No property or changed signal goes with this value. QML can call it because it is a slot,
    // but a binding on it is not evaluated again when the screen saver comes or goes.
    bool isScreensaverShown() const { return m_screenSaverShown; }
    void setShowMessage(bool show);
    void setShowMessageText(QString text);
    void setUserUiInactivityTimerEnabled(bool enabled);
    void onWebuiRestartRequired();
    void onAccessorsInitialized();
    void setServiceMenuInactivityTimeout();
    bool isColorDark(QString color) const;
    void setIsReservationTimerActive(bool isActive);
    void onIsReservationActiveChanged();
    void onConfigurationChanged(const Configuration *configuration);
    void onConfigurationReloadedPostEditor(const Configuration *configuration);
    // Only stores the name and emits nothing. applicationFontFamily keeps its old value until
    // updateFont() runs for a language that has no font of its own.
    void setDefaultApplicationFont(QString font) { m_defaultApplicationFontFamily = font; }
    void setLockLanguage(bool arg);
    Q_INVOKABLE void displayCheckCupMessage();

    void setCurrentLanguage(GuiLanguage *currentLanguage);
    void setCurrentLanguageFromId(int currentLanguage);
    void setCurrentLanguageToDefaultLanguage();
    void setCurrentLanguageToDefaultLanguage(bool isTechnical);
    void setCurrentDefaultLanguageTechUi(GuiLanguage *arg);
    void setCurrentDefaultLanguageUserUi(GuiLanguage *arg);
    void setCurrentDefaultLanguageTechUiFromId(QLocale::Language currentLanguage);
    void setCurrentDefaultLanguageUserUiFromId(QLocale::Language currentLanguage);
    void setCurrentDefaultLanguageTechUiFromString(QString currentLanguage);
    void setCurrentDefaultLanguageUserUiFromString(QString currentLanguage);
    bool selectLanguage(GuiLanguage *language);
    bool deselectLanguage(GuiLanguage *language);
    bool moveSelectLanguage(GuiLanguage *currentLanguage, int index);
    bool moveSelectLanguageToUsed(int indexLanguage);
    void removeLanguage(GuiLanguage *languageToDelete);
    // The compiler warns if the result is dropped, because saving can fail. On false this function
    // has not taken over new default ids or switched the active language.
    [[nodiscard]] bool saveLanguages();
    void cancelLanguages();
    bool isLanguagesIsInitialState() const;
    GuiLanguage *firstNotDefaultlanguage() const;

    void stackDialog(gui::dialog::ModalItem *dialog);
    void popDialog(gui::dialog::ModalItem *dialog);
    void displayToast(QString message);
    void displayToast(QString message, int delay);
    void displayToast(QString message, int delay, bool append);
    void hideToast();

signals:
    void serviceMenuModuleChanged();
    void userSelectionModuleChanged();
    void screenSaverModuleChanged();
    void loadUiComponents();
    void activityDetected();
    void userUiInactivityDetected();
    void screenSaverInactivityDetected();
    void isReservationTimerExpired();
    void currentLanguageAboutToChange();
    void receiptQrCodeChanged();
    void taskRunnerActivated(bool active);
    // Shared by the technician and the customer default, so a change of one makes QML read both
    // properties again.
    void defaultLanguageChanged();
    void lockLanguageChanged(bool arg);
    void applicationFontChanged();
    // Serves the current language, its index and the three list properties together. An edit of
    // one list therefore refreshes the bindings of all five.
    void languagesChanged();
    // Carries the new entry, which can be null because the setter accepts null.
    void currentDefaultLanguageTechUiChanged(GuiLanguage *arg);
    void currentDefaultLanguageUserUiChanged(GuiLanguage *arg);
    void isReservationTimerActiveChanged(bool isActive);
    // Carries no value because the state is worked out on each read. It goes out whenever
    // something the comparison uses may have changed, even if the answer stays the same.
    void isLanguagesIsInitialStateChanged();
    void heatingDialogVisibleChanged(bool arg);
    void cleaningDialogVisibleChanged(bool arg);
    void needCleaningDialogVisibleChanged(bool arg);
    void checkingWaterDialogVisibleChanged(bool arg);
    void outOfServiceDialogVisibleChanged(bool arg);
    void energySavingDialogVisibleChanged(bool arg);
    void serviceMenuWillExitChanged(bool arg);
    void brewerInitDialogVisibleChanged(bool arg);
    void emptyWaterErrorDialogVisibleChanged(bool arg);
    // Covers both toast properties, so the text and the visibility should be stored before it is
    // emitted.
    void toastChanged();
    void showMessageChanged();
    void showMessageTextChanged();
    void selectionModeChanged();
    void availableSelectionModesChanged();
    void topMostDialogChanged();

private slots:
    // The parameter type is written with its class name because string-based connections and
    // QMetaObject::invokeMethod() compare type names as text.
    void showModule(GuiManager::GuiModuleId module);
    void hideAllModules();
    void updateScreenSaverPlaylist();
    void onMachineStateChanged();
    void onErogationStateChanged() { }
    void onScreenSaverExited();
    void onServiceMenuExited();
    void onScreenSaverInactivityDetected();
    void onTechnicalUiInactivityDetected();
    void onUserUiInactivityDetected();
    void onServiceMenuWillExitCancelled();
    void setScreenSaverInactivityTimer();
    bool isAnyDisplayedCategoryAvailable() const;
    void onCheckIfHeatingDialogCouldBeClose();
    void onTasksFinished();
    void updateSelectionMode();
    void onLanguageInactivityDetected();
    void onToastTimeout();

private:
    // GuiEnvironment can reach everything private here, so a change to a private member has to be
    // checked against that class too.
    friend class GuiEnvironment;

    void switchSelectionMode(SelectionMode mode);
    // Being const, it only works out the answer and cannot itself change m_heatingDialogVisible.
    bool computeHeatingDialogVisible() const;
    void setMainWindowVisibility(int visibility);
    void applyLanguageConfiguration(Configuration *configuration);
    static QList<GuiLayout *> readLayouts(QString const &key, QObject *parent);
    // Holds the common part of the two public slots that take an id. The flag chooses between the
    // technician default and the customer default.
    void setCurrentDefaultFromId(bool technical, QLocale::Language id);
    void setCurrentDefaultFromString(bool technical, QString const &name);
    void emitLanguageLists();
    // A property reader may be private, since the code that moc generates belongs to the class.
    // QML gets the lists through these readers, while C++ uses the QList getters.
    QQmlListProperty<GuiLanguage> languagesProperty();
    QQmlListProperty<GuiLanguage> languagesNotSelectedProperty();
    QQmlListProperty<GuiLanguage> allLanguagesProperty();
    QQmlListProperty<GuiLayout> categoriesLayoutsProperty();

    // The map holds raw pointers and does not delete the modules when it is destroyed.
    QMap<GuiModuleId, GuiModule *> m_modules;
    // Members are built in the order of declaration and destroyed in reverse, so the timers and
    // the activity monitor go before the modules. A member that uses another one while it is being
    // built must be declared after it.
    InitLoadingModule m_initLoadingModule;
    // Uses GuiModule itself rather than a subclass, so this screen has no behaviour beyond the
    // base class.
    GuiModule m_forceToFactoryModule;
    UserSelectionModule m_userSelectionModule;
    ServiceMenuModule m_serviceMenuModule;
    ScreenSaverModule m_screenSaverModule;
    TaskRunnerModule m_taskRunnerModule;
    GuiTimer m_screenSaverTimer;
    GuiTimer m_technicalUiTimer;
    GuiTimer m_userUiTimer;
    GuiTimer m_languageTimer;
    UserActivityMonitoring m_userActivityMonitoring;
    // All dialog flags start as false, so no state dialog is requested until a setter runs.
    bool m_heatingDialogVisible = false;
    bool m_cleaningDialogVisible = false;
    bool m_needCleaningDialogVisible = false;
    bool m_checkingWaterDialogVisible = false;
    bool m_outOfServiceDialogVisible = false;
    bool m_energySavingDialogVisible = false;
    bool m_serviceMenuWillExit = false;
    bool m_brewerInitDialogVisible = false;
    bool m_emptyWaterErrorDialogVisible = false;
    QString m_toastText;
    bool m_toastVisible = false;
    QTimer m_toastTimer;
    // The pointers are guarded, so a dialog destroyed without popDialog() leaves a null entry
    // instead of a dangling one. Code that walks the stack has to skip such entries.
    QList<QPointer<gui::dialog::ModalItem>> m_dialogStack;
    QString m_applicationFontFamily;
    // updateFont() falls back to this family for languages without a font of their own.
    QString m_defaultApplicationFontFamily;
    bool m_lockLanguage = false;
    // English stands in until a configuration is applied. If the configured default is English
    // too, setDefaultLanguageTechUi() sees no difference and emits nothing.
    QLocale::Language m_defaultLanguageTechUi = QLocale::English;
    QLocale::Language m_defaultLanguageUserUi = QLocale::English;
    // The order matters: it is what gets saved, and the first entry is the fallback when a wanted
    // language is not in the list.
    QList<GuiLanguage *> m_languages;
    // Holds the entries the user can still add. Selecting or removing a language moves the same
    // object between this list and m_languages and creates no new one.
    QList<GuiLanguage *> m_languagesNotSelected;
    // Holds all entries in the order of the supported-languages setting. Moving a language between
    // the other two lists leaves this one alone.
    QList<GuiLanguage *> m_allLanguages;
    QList<GuiLayout *> m_productsLayoutsList;
    QList<GuiLayout *> m_categoriesLayouts;
    QMap<LayoutMode, QList<GuiLayout *>> m_directSelectionLayoutsMap;
    QList<GuiLayout *> m_bestSellerLayoutsList;
    // Guarded: a rebuild releases the languages they point to.
    QPointer<GuiLanguage> m_currentDefaultLanguageTechUi;
    QPointer<GuiLanguage> m_currentDefaultLanguageUserUi;
    // A position in m_languages, not in m_allLanguages. The start value -1 makes currentLanguage()
    // return null.
    int m_currentLanguageIndex = -1;
    bool m_isReservationTimerActive = false;
    bool m_showMessage = false;
    QString m_showMessageText;
    bool m_screenSaverShown = false;
    SelectionMode m_selectionMode = Category;
    QTimer m_directSelectionReturnTimer;
    QList<SelectionMode> m_availableSelectionModes;

    // These handles allow one connection to be cut without touching others between the same
    // objects. A handle that was never assigned tests as false, and disconnecting it has no
    // effect. Connecting again without cutting the old link first would run the receiver twice for
    // each signal.
    QMetaObject::Connection m_screenSaverExitConnection;
    QMetaObject::Connection m_erogationDoneConnection;
    QMetaObject::Connection m_willExitCancelConnection;
    QMetaObject::Connection m_returnTimerStopConnection;
    QMetaObject::Connection m_playlistsConnection;
    QMetaObject::Connection m_selectionSetupConnection;
};
