#pragma once

#include <QQmlContext>
#include <QQmlExpression>
#include <QVariant>

// The value of a QML expression in the context; an error is printed as a warning, which a
// QmlWarningCollector then reports.
inline QVariant evaluateQml(QQmlContext *context, QString const &text)
{
    QQmlExpression expression(context, nullptr, text);
    QVariant const value = expression.evaluate();
    if (expression.hasError())
        qWarning("%s", qPrintable(expression.error().toString()));
    return value;
}
