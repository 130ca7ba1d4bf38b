#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// While it lives, collects every message above Info that Qt and the QML engine print (warnings, criticals),
// so that a QML test fails on any of them:
//   QmlWarningCollector warnings;
//   ... run the QML ...
//   QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
class QmlWarningCollector
{
public:
    QmlWarningCollector();
    ~QmlWarningCollector();

    QmlWarningCollector(QmlWarningCollector const &) = delete;
    QmlWarningCollector &operator=(QmlWarningCollector const &) = delete;

    QStringList warnings() const;
    bool isEmpty() const { return warnings().isEmpty(); }
    QString text() const { return warnings().join(QLatin1Char('\n')); }

private:
    QtMessageHandler m_previous;
};
