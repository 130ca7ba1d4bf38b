#pragma once

#include "LogLineCatcher.h"
#include "QmlWarningCollector.h"
#include "TestGuiEnvironment.h"
#include "touchsimulator/EventSimulator.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

// The GUI environment with an offscreen main window of the tests (800 x 480) that reports the mouse input it
// receives, and a player on it. QML warnings are collected for the test to check.
class TouchTargetFixture
{
public:
    TouchTargetFixture()
    {
        QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(ZT_TOUCH_WINDOW_QML)));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!window) {
            qWarning() << component.errors();
            return;
        }
        environment.environment()->setMainWindow(window.get());
        touches = std::make_unique<QSignalSpy>(window.get(), SIGNAL(touched(QString, int, int)));
        presses = std::make_unique<QSignalSpy>(&simulator, &core::AbstractEventPlayer::pressSimulated);
        exposed = QTest::qWaitForWindowExposed(window.get());
    }

    ~TouchTargetFixture()
    {
        // The button state is the application's: leave it up for the next test.
        if (window && QGuiApplication::mouseButtons() != Qt::NoButton)
            QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
        environment.environment()->setMainWindow(nullptr);
    }

    TouchTargetFixture(TouchTargetFixture const &) = delete;
    TouchTargetFixture &operator=(TouchTargetFixture const &) = delete;

    bool ready() const { return window && exposed && touches->isValid(); }

    // What the window received, as "press 10 20", "move 11 21", "release 11 21".
    QStringList received() const
    {
        QStringList list;
        for (QList<QVariant> const &touch : *touches)
            list.append(QStringLiteral("%1 %2 %3").arg(touch.at(0).toString()).arg(touch.at(1).toInt()).arg(touch.at(2).toInt()));
        return list;
    }

    // The points of pressSimulated, as "10 20".
    QStringList pressed() const
    {
        QStringList list;
        for (QList<QVariant> const &press : *presses)
            list.append(QStringLiteral("%1 %2").arg(press.at(0).toInt()).arg(press.at(1).toInt()));
        return list;
    }

    // A script file of the given lines, each ended by a line feed.
    QString script(QStringList const &lines, QString const &name = QStringLiteral("script.txt")) const
    {
        QString const path = scripts.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            for (QString const &line : lines)
                file.write(line.toUtf8() + '\n');
        }
        return path;
    }

    // Plays the script the given number of times and waits for the end.
    bool playToEnd(QString const &path, int repetitions)
    {
        simulator.startPlaying(path, repetitions);
        return QTest::qWaitFor([this] { return !simulator.isPlaying(); });
    }

    GuiEnvironmentFixture environment;
    QmlWarningCollector qmlWarnings;
    QTemporaryDir scripts;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    EventSimulator simulator;
    std::unique_ptr<QSignalSpy> touches;
    std::unique_ptr<QSignalSpy> presses;
    bool exposed = false;
};

// The messages caught at any level that contain the text.
inline int countMessages(LogLineCatcher const &catcher, QString const &text)
{
    int count = 0;
    for (LogLineCatcher::Line const &line : catcher.lines)
        count += line.message.contains(text) ? 1 : 0;
    return count;
}
