#pragma once

#include "guimodule/GuiModule.h"
#include "ztgui_export.h"

#include <QProcess>

// Screen module of the screen saver: chooses once between the QML video player and an outside player, and
// leaves when the outside player reports a failure on its output.
class ZTGUI_EXPORT ScreenSaverModule : public GuiModule
{
    Q_OBJECT
    Q_PROPERTY(bool useQmlScreenSaver READ useQmlScreenSaver CONSTANT)

public:
    explicit ScreenSaverModule(QObject *parent = nullptr);
    ~ScreenSaverModule() override;

    bool useQmlScreenSaver() const { return m_useQmlScreenSaver; }
    // The outside player's process, whose output is watched.
    QProcess &videoProcess() { return m_videoProcess; }

    void startPlayer();
    void stopPlayer(bool force);

public slots:
    void exit();
    void onVisibleChanged();
    void onProcessStdoutReadyRead();
    void onProcessStderrReadyRead();

signals:
    void exited();

private slots:
    void onPlaylistChanged();

private:
    bool m_useQmlScreenSaver = true;
    QProcess m_videoProcess;
};
