#pragma once

#include "ztgui_export.h"

#include <QPointer>
#include <QUrl>

#include <memory>

class QObject;
class QQmlApplicationEngine;
class QQuickWindow;

// A QML engine of its own with the root object it loaded and that object as a window, when it is one.
class ZTGUI_EXPORT PrivateQuickEnvironment
{
public:
    PrivateQuickEnvironment();
    ~PrivateQuickEnvironment();
    PrivateQuickEnvironment(PrivateQuickEnvironment const &) = delete;
    PrivateQuickEnvironment &operator=(PrivateQuickEnvironment const &) = delete;

    // QML errors are reported by the engine itself.
    void load(QUrl const &url);

    QQmlApplicationEngine *engine() const { return m_engine.get(); }
    // Null when nothing was loaded.
    QObject *rootObject() const { return m_rootObject.data(); }
    // Null when the root object is no window.
    QQuickWindow *window() const;

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QObject> m_rootObject;
    QPointer<QQuickWindow> m_window;
};
