#pragma once

#include "LogLineCatcher.h"
#include "QmlWarningCollector.h"

#include <QQmlEngine>
#include <QString>

#include <memory>

class MenuItem;
class MenuNode;
class MenuPage;
class MenuTree;

// Registers the technician-menu types under "com.zt" 1.0, as the GUI environment does.
void registerMenuTypes();

// One menu definition file of the test data loaded in a real engine, with the log lines and the QML warnings
// caught meanwhile.
class MenuQmlFixture
{
public:
    explicit MenuQmlFixture(QString const &fileName);
    ~MenuQmlFixture();

    MenuQmlFixture(MenuQmlFixture const &) = delete;
    MenuQmlFixture &operator=(MenuQmlFixture const &) = delete;

    bool isLoaded() const { return m_root != nullptr; }
    QString errorString() const { return m_errorString; }
    QObject *root() const { return m_root.get(); }
    QQmlEngine &engine() { return m_engine; }
    // The object of the root's tree with that objectName, null when there is none.
    QObject *object(QString const &objectName) const;
    MenuItem *item(QString const &objectName) const;
    MenuNode *node(QString const &objectName) const;
    MenuPage *page(QString const &objectName) const;
    MenuTree *tree(QString const &objectName = QStringLiteral("tree")) const;
    // Runs a function of the root object.
    QVariant call(char const *function, QVariant const &argument = QVariant());

    // Error lines caught since the last call, trimmed.
    QStringList takeErrors();

    QmlWarningCollector warnings;
    LogLineCatcher log;

private:
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
    QString m_errorString;
};
