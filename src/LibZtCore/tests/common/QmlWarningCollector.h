/*
 * Swaps in a Qt message handler for the object's lifetime and puts the previous one back at the
 * end. The messages sit in one static list shared by all collectors, so a second collector empties
 * what the first one gathered.
 */
#pragma once

#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the warnings and errors Qt and the QML engine print while it lives.
class QmlWarningCollector
{
public:
    QmlWarningCollector()
    {
        collected().clear();
        m_previous = qInstallMessageHandler(collect);
    }
    ~QmlWarningCollector() { qInstallMessageHandler(m_previous); }
    QmlWarningCollector(QmlWarningCollector const &) = delete;
    QmlWarningCollector &operator=(QmlWarningCollector const &) = delete;

    QStringList warnings() const { return collected(); }
    bool isEmpty() const { return collected().isEmpty(); }
    QString text() const { return collected().join(QLatin1Char('\n')); }

private:
    // Static because Qt's handler is a plain function pointer and gets no object to write to.
    static QStringList &collected()
    {
        static QStringList messages;
        return messages;
    }
    static void collect(QtMsgType type, QMessageLogContext const &, QString const &message)
    {
        // Debug and info messages are dropped, and nothing is passed on to the previous handler.
        if (type != QtDebugMsg && type != QtInfoMsg)
            collected().append(message);
    }

    QtMessageHandler m_previous = nullptr;
};
