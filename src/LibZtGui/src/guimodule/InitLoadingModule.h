#pragma once

#include "guimodule/GuiModule.h"
#include "guimodule/InitModule.h"
#include "ztgui_export.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

class Configuration;

// Screen module of the start-up screen: the progress of the start-up as flags (machine database,
// configuration, the actuator board's start-up, the first-start wizard) and the texts of the machine's CPU
// state and of the board start-up; owns the wizard's model.
class ZTGUI_EXPORT InitLoadingModule : public GuiModule
{
    Q_OBJECT
    Q_PROPERTY(bool machineDbLoaded READ machineDbLoaded NOTIFY machineDbLoadChanged)
    Q_PROPERTY(bool configurationLoaded READ configurationLoaded NOTIFY configurationLoadedChanged)
    Q_PROPERTY(bool commWithABDone READ commWithABDone NOTIFY commWithABDoneChanged)
    Q_PROPERTY(bool parametersSent READ parametersSent NOTIFY parametersSentChanged)
    Q_PROPERTY(bool initializationDone READ initializationDone NOTIFY initializationDoneChanged)
    Q_PROPERTY(QString stateString READ stateString NOTIFY stateStringChanged)
    Q_PROPERTY(QString cpuStateString READ cpuStateString NOTIFY cpuStateStringChanged)
    Q_PROPERTY(bool initMachine READ initMachine NOTIFY initMachineChanged)
    Q_PROPERTY(InitModule *initModule READ initModule CONSTANT)

public:
    explicit InitLoadingModule(QObject *parent = nullptr);
    ~InitLoadingModule() override;

    bool machineDbLoaded() const { return m_machineDbLoaded; }
    bool configurationLoaded() const { return m_configurationLoaded; }
    bool commWithABDone() const { return m_commWithABDone; }
    bool parametersSent() const { return m_parametersSent; }
    bool initializationDone() const { return m_initializationDone; }
    bool initMachine() const { return m_initMachine; }
    QString cpuStateString() const { return m_cpuStateString; }
    QString stateString() const { return m_stateString; }
    InitModule *initModule() { return &m_initModule; }

    // Always notify.
    void setCpuStateString(QString const &text);
    void setStateString(QString const &text);

public slots:
    void setMachineDbLoaded(bool loaded);
    void setParametersSent(bool sent);
    void setCommWithABDone(bool done);
    void setConfigurationLoaded(bool loaded);
    void setInitializationDone(bool done);
    void setInitMachine(bool waiting);
    void onMachineDbLoadedChanged(bool isLoaded);
    void onMachineStateChanged();
    void onErogationStateChanged();
    void onConfigurationChanged();

signals:
    void machineDbLoadChanged(bool loaded);
    void configurationLoadedChanged(bool loaded);
    void commWithABDoneChanged(bool done);
    void parametersSentChanged(bool sent);
    void initializationDoneChanged(bool done);
    void stateStringChanged();
    void cpuStateStringChanged();
    void initMachineChanged(bool waiting);
    // The loaded configuration's playlistsChanged, passed on.
    void playlistsChanged();

private:
    bool m_machineDbLoaded = false;
    bool m_configurationLoaded = false;
    bool m_commWithABDone = false;
    bool m_parametersSent = false;
    bool m_initializationDone = false;
    InitModule m_initModule;
    bool m_initMachine = false;
    QString m_cpuStateString;
    QString m_stateString;
    // The one configuration whose playlist changes are passed on.
    QPointer<Configuration> m_pPlaylistsSource;
    QMetaObject::Connection m_playlistsConnection;
};
