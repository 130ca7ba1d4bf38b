#include "guienvironment/PrivateQuickEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

PrivateQuickEnvironment::PrivateQuickEnvironment()
    : m_engine(std::make_unique<QQmlApplicationEngine>())
{
}

PrivateQuickEnvironment::~PrivateQuickEnvironment() = default;

void PrivateQuickEnvironment::load(QUrl const &url)
{
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << url.toString();
    m_engine->load(url);
    QList<QObject *> const roots = m_engine->rootObjects();
    m_rootObject = roots.isEmpty() ? nullptr : roots.first();
    m_window = qobject_cast<QQuickWindow *>(m_rootObject.data());
}

QQuickWindow *PrivateQuickEnvironment::window() const { return m_window.data(); }
