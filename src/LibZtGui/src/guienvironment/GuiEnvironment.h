#pragma once

#include "coreenvironment/CoreEnvironment.h"
#include "guipackage/GuiPackageManager.h"
#include "ztgui_export.h"

#include <QDateTime>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <memory>

class GuiCustomization;
class GuiManager;
class GuiSettings;
class KeySignalGenerator;
class NewsFeeds;
class PlaylistController;
class PrivateGuiEnvironment;
class Product;
class QQmlApplicationEngine;
class QQmlContext;
class QQuickItem;
class QScreen;
class QWindow;
class Weather;

namespace zttools {
class FileReader;
} // namespace zttools

namespace core {
class AbstractEventPlayer;
class AbstractEventRecorder;
} // namespace core

// GUI level of the environment chain: the QML engine with the main window, screen and item QML hands back,
// the GUI services and the core's GUI hooks. One per process, reached through gGuiEnv.
class ZTGUI_EXPORT GuiEnvironment : public CoreEnvironment
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *editionTextItem READ editionTextItem WRITE setEditionTextItem NOTIFY editionTextItemChanged)
    Q_PROPERTY(QString keyboardText READ keyboardText WRITE setKeyboardText NOTIFY keyboardTextChanged)
    Q_PROPERTY(QDateTime dateTime READ dateTime NOTIFY dateTimeChanged)
    Q_PROPERTY(QString time READ getTime NOTIFY dateTimeChanged)
    Q_PROPERTY(QString date READ getShortDate NOTIFY dateTimeChanged)
    Q_PROPERTY(QStringList fontFamilyNames READ fontFamilyNames NOTIFY fontFamilyNamesChanged)

public:
    enum GuiModule
    {
        NoGuiModule = 0,
        GuiManagerModule = 1
    };
    Q_DECLARE_FLAGS(GuiModules, GuiModule)
    Q_FLAG(GuiModules)

    // The settings object is not owned. A second environment ends the process.
    GuiEnvironment(HardwareEnvironment::MachineModel model, GuiSettings *settings);
    ~GuiEnvironment() override;

    void initialize() override;
    void instantiateModules() override;
    void initializeModules() override;
    // Deletes the engine with every QML object first, then the GUI services, then the core level's modules.
    void unloadModules() override;

    // Registrations, root context, package list, then the root file; the window is fitted or shown full screen.
    bool load(QUrl const &url);
    // The geometry of a window fitted to the display at the scale of the window's current size.
    static QRect fittedWindowGeometry(QSize const &window, QSize const &display);

    // The native types of every library for QML ("com.zt", "Controls" and "Models" 1.0); once per process,
    // before any QML is loaded. Later calls do nothing.
    static void registerQmlTypes();
    // The image providers and the root context's objects and values, computed once. A technician style that
    // cannot be created ends the process.
    void initializeQmlContext();

    GuiModules guiModules() const { return m_guiModules; }
    void setGuiModules(GuiModules modules) { m_guiModules = modules; }
    bool isGuiModuleEnabled(GuiModule module) const { return m_guiModules.testFlag(module); }
    // Null unless GuiManagerModule was set when the modules were made.
    GuiManager *guiManager() const { return m_pGuiManager; }

    GuiSettings *guiSettings() const;
    QQmlApplicationEngine *engine() const;
    QQmlApplicationEngine *viewer() const { return engine(); }
    QQmlContext *rootContext() const;
    QWindow *mainWindow() const;
    QScreen *mainScreen() const;
    QQuickItem *mainItem() const;

    PlaylistController *playlistController() const { return m_pPlaylistController; }
    KeySignalGenerator *keySignalGenerator() const { return m_pKeySignalGenerator; }
    GuiCustomization *guiCustomization() const { return m_pGuiCustomization; }
    Weather *weather() const { return m_pWeather; }
    NewsFeeds *newsFeeds() const { return m_pNewsFeeds; }
    core::AbstractEventPlayer *eventPlayer() const { return m_eventPlayer.get(); }
    core::AbstractEventRecorder *eventRecorder() const { return m_eventRecorder.get(); }
    GuiPackageManager *guiPackageManager() { return &m_guiPackageManager; }
    QTimer const *minuteTimer() const { return &m_minuteTimer; }
    zttools::FileReader *fileReader() const;
    // The technician-menu style made by initializeQmlContext(); a child, deleted before the engine.
    QObject *techStyle() const { return m_pTechStyle; }
    // Replace the touch player and recorder (the desktop's factory gives none); QML sees them once the context
    // is published again.
    void setEventPlayer(std::unique_ptr<core::AbstractEventPlayer> player);
    void setEventRecorder(std::unique_ptr<core::AbstractEventRecorder> recorder);

    // Shown by the GUI manager; dropped while there is none.
    void displayToast(QString const &text) override;
    void displayToast(QString const &text, int duration) override;
    // Scales a base64 image wider or taller than the size down to fit inside it, aspect ratio kept, and
    // replaces it by the base64 of the result as PNG; false when the text was left unchanged.
    bool resizeImage(QByteArray &base64Image, int width, int height) override;
    void reloadGuiCustomization() override;
    QString getInformation(CoreEnvironment::Informations information) override;
    // False without a GUI manager.
    bool isTechnicalUiVisible() override;
    bool canExitServiceMenu() override;

    QQuickItem *editionTextItem() const;
    QString keyboardText() const { return m_keyboardText; }
    QDateTime dateTime() const { return QDateTime::currentDateTime(); }
    QStringList fontFamilyNames() const { return m_fontFamilyNames; }
    // Translated three-letter names, 1 = January or Monday; empty after a soft assertion outside the range.
    QString getShortMonthName(int month) const;
    QString getShortDayOfWeekName(int day) const;

    // Shows failed soft assertions as a toast in debug mode; from another thread the toast is posted.
    static void handleZtAssertion(char const *condition, char const *message, char const *file, int line);

public slots:
    // Each once only.
    void setMainWindow(QWindow *window);
    void setMainScreen(QWindow *window);
    void setMainItem(QQuickItem *item);

    // The text field the virtual keyboard edits, kept equal to the keyboard text.
    void setEditionTextItem(QQuickItem *item);
    // Always notifies.
    void setKeyboardText(QString text);
    void onEditionTextItemStateChanged();
    void onEditionTextItemTextChanged();

    QString getTime() const;
    QString getShortDate() const;
    QString currentDateTime(QString format) const;
    QString sirkoPrimeStartupMenu() const;

    Q_INVOKABLE void appendFontFamilyName(QString const &family);

signals:
    void editionTextItemChanged();
    void keyboardTextChanged(QString text);
    void dateTimeChanged();
    void showKeyboard();
    // For QML; not emitted by this level.
    void loaded();
    void fontFamilyNamesChanged();

protected slots:
    void onConfigurationChanged(const Configuration *configuration) override;
    void onUserSelectionChanged(Product *product);
    void onServiceMenuVisibleChanged();

protected:
    void instantiateGuiModules();
    void loadFonts();

private slots:
    void minuteTimeout();
    void onProductPlaylistChanged();
    // The configuration reloaded its playlists: a playlist it no longer holds is let go.
    void onPlaylistsChanged();

private:
    void armMinuteTimer();
    void deleteGuiModules();

    GuiSettings *m_pGuiSettings;
    GuiModules m_guiModules = NoGuiModule;
    GuiManager *m_pGuiManager = nullptr;
    std::unique_ptr<PrivateGuiEnvironment> m_private;
    PlaylistController *m_pPlaylistController = nullptr;
    KeySignalGenerator *m_pKeySignalGenerator = nullptr;
    GuiCustomization *m_pGuiCustomization = nullptr;
    Weather *m_pWeather = nullptr;
    NewsFeeds *m_pNewsFeeds = nullptr;
    std::unique_ptr<core::AbstractEventPlayer> m_eventPlayer;
    std::unique_ptr<core::AbstractEventRecorder> m_eventRecorder;
    // Destroyed after the engine, which may still use the package's code.
    GuiPackageManager m_guiPackageManager;
    QPointer<QQuickItem> m_editionTextItem;
    QString m_keyboardText;
    QPointer<Product> m_pFollowedProduct;
    QStringList m_fontFamilyNames;
    QTimer m_minuteTimer;
    QObject *m_pTechStyle = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GuiEnvironment::GuiModules)

extern ZTGUI_EXPORT GuiEnvironment *gGuiEnv;

// The settings of gGuiEnv (null before it exists).
ZTGUI_EXPORT GuiSettings *guiSettings();
