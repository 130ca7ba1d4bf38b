#pragma once

#include "TestGuiEnvironment.h"

#include "QmlWarningCollector.h"
#include "SystemRootFixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class Configuration;
class ConfigurationManager;
class GuiManager;
class Machine;
class QQuickItem;
class QQuickWindow;

// The GUI environment with the GUI manager over the real core: configuration manager, user-selection
// manager, payment and machine, a loadable configuration group in the configuration-groups folder made
// active, and a root window of QML in an offscreen engine (handed over as main window and main item) that
// binds the modal mask and the toast as the platform's root window does; the translator reads the core's
// test catalogues (English, French, Italian). One at a time.
class GuiManagerFixture
{
public:
    explicit GuiManagerFixture(QByteArray const &modelSettings = defaultModelSettings());
    // The model settings adjusted before the environment is built (a dispensing protocol, the model's answers),
    // for a machine of that model, with core modules beyond the usual ones (CoreEnvironment module flags); the
    // statements run on the group before it is written (ConfigurationGroupFixture::statements).
    explicit GuiManagerFixture(std::function<void(TestGuiSettings &)> const &prepareSettings,
        QByteArray const &modelSettings = defaultModelSettings(),
        HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo, int extraCoreModules = 0,
        QStringList const &groupStatements = {});
    ~GuiManagerFixture();
    GuiManagerFixture(GuiManagerFixture const &) = delete;
    GuiManagerFixture &operator=(GuiManagerFixture const &) = delete;

    // Four supported languages (English 31, French 37, German 42, Italian 58), at most three, every layout.
    static QByteArray defaultModelSettings();

    bool isReady() const { return m_ready; }
    TestGuiEnvironment *environment() const { return m_environment.get(); }
    GuiManager *manager() const;
    Machine *machine() const;
    ConfigurationManager *configurationManager() const;
    Configuration *configuration() const;
    // The group file of the active configuration.
    QString groupFile() const { return m_groupFile; }
    QQuickWindow *window() const { return m_window; }
    QQuickItem *mainItem() const;
    // An object of the root window's tree by objectName.
    QObject *qmlObject(QString const &name) const;
    SystemRootFixture *system() const { return m_system.get(); }

    // Sets the configuration's languages and defaults in memory and announces the configuration again.
    void setLanguages(QList<int> const &selected, int userDefault, int technicianDefault);
    // Announces the active configuration again, as a reload does.
    void announceConfiguration();
    // Enters the CPU state (forced) once no transition is under way; true when the machine reports it as the
    // next state. The function runs as the machine reports it, before the machine moves on by itself.
    bool enterState(int state, std::function<void()> const &atEntry = {});
    // Forces the dispensing manager's state; true when it still holds once the event loop has run.
    bool setErogationState(int state);
    // False when a CPU transition is still under way after the wait.
    bool waitForSteadyState();

    // QML warnings since the fixture was built, less the opacity setter's own message.
    QStringList qmlWarnings() const;

private:
    std::unique_ptr<SystemRootFixture> m_system;
    QTemporaryDir m_root;
    QtMessageHandler m_previousHandler;
    std::unique_ptr<TestGuiSettings> m_settings;
    std::unique_ptr<TestGuiEnvironment> m_environment;
    std::unique_ptr<QmlWarningCollector> m_warnings;
    QString m_groupFile;
    QQuickWindow *m_window = nullptr;
    bool m_ready = false;
};
