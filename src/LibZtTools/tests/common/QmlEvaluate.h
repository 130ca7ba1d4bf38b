#pragma once

#include <QQmlContext>
#include <QQmlExpression>
#include <QVariant>

// The value of a QML expression in the context, with the scope object's members in reach; an error is
// printed as a warning, which a QmlWarningCollector then reports.
inline QVariant evaluateQml(QQmlContext *context, QString const &text, QObject *scope = nullptr)
{
    QQmlExpression expression(context, scope, text);
    QVariant const value = expression.evaluate();
    if (expression.hasError())
        qWarning("%s", qPrintable(expression.error().toString()));
    return value;
}
