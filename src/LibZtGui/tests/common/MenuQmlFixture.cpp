/*
 * Loads a menu definition file into its own QML engine and lets a test look up its objects by
 * name, call functions of the root and collect logged errors. Types are registered before the file
 * is loaded, since it can name them only then. If loading fails, the root stays null and the error
 * text is kept.
 */
#include "MenuQmlFixture.h"

#include "LogTestHelpers.h"
#include "menu/MenuItem.h"
#include "menu/MenuNode.h"
#include "menu/MenuPage.h"
#include "menu/MenuTree.h"
#include "menu/PageLock.h"
#include "menu/ServiceMenuTree.h"

#include <QQmlComponent>
#include <QUrl>

void registerMenuTypes()
{
    // A static local is initialised once, so further calls register nothing again.
    static bool const registered = [] {
        qRegisterMetaType<PageLock>("PageLock");
        qmlRegisterType<MenuItem>("com.zt", 1, 0, "MenuItem");
        qmlRegisterType<MenuNode>("com.zt", 1, 0, "MenuNode");
        qmlRegisterType<MenuPage>("com.zt", 1, 0, "MenuPage");
        qmlRegisterType<MenuTree>("com.zt", 1, 0, "MenuTree");
        qmlRegisterType<ServiceMenuTree>("com.zt", 1, 0, "ServiceMenuTree");
        return true;
    }();
    Q_UNUSED(registered)
}

MenuQmlFixture::MenuQmlFixture(QString const &fileName)
{
    registerMenuTypes();
    QQmlComponent component(&m_engine, QUrl::fromLocalFile(fileName));
    m_root.reset(component.create());
    // The component goes at the end of the constructor, so its error text must be copied now.
    if (!m_root)
        m_errorString = component.errorString();
}

MenuQmlFixture::~MenuQmlFixture()
{
    // The entries go before the engine that made them.
    m_root.reset();
}

QObject *MenuQmlFixture::object(QString const &objectName) const
{
    if (!m_root)
        return nullptr;
    // findChild() searches only below the root, so the root's own name is compared first.
    if (m_root->objectName() == objectName)
        return m_root.get();
    return m_root->findChild<QObject *>(objectName);
}

// Null both when the name is missing and when the object has another type; the three lookups below
// work the same way.
MenuItem *MenuQmlFixture::item(QString const &objectName) const { return qobject_cast<MenuItem *>(object(objectName)); }

MenuNode *MenuQmlFixture::node(QString const &objectName) const { return qobject_cast<MenuNode *>(object(objectName)); }

MenuPage *MenuQmlFixture::page(QString const &objectName) const { return qobject_cast<MenuPage *>(object(objectName)); }

MenuTree *MenuQmlFixture::tree(QString const &objectName) const { return qobject_cast<MenuTree *>(object(objectName)); }

QVariant MenuQmlFixture::call(char const *function, QVariant const &argument)
{
    QVariant result;
    // An invalid argument means none: the function is then invoked without parameters. Values pass
    // as QVariant, the type QML functions use for untyped parameters and results.
    if (!argument.isValid())
        QMetaObject::invokeMethod(m_root.get(), function, Q_RETURN_ARG(QVariant, result));
    else
        QMetaObject::invokeMethod(m_root.get(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
    return result;
}

QStringList MenuQmlFixture::takeErrors()
{
    QStringList errors = trimmedMessages(log, LogLevel::Error);
    // Clears all caught lines, not just the errors, so a later call reports only what came after
    // this one.
    log.lines.clear();
    return errors;
}
