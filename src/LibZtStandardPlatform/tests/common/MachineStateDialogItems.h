#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariant>

class RootWindowFixture;

// The machine-state dialogs of a started root window: found by their object names, the items inside one
// dialog, and the GUI manager's flags that show them.
class MachineStateDialogItems
{
public:
    explicit MachineStateDialogItems(RootWindowFixture &root);

    // The shared QML modules from the build's folder, for a root started after this call.
    static void useBuiltQmlModules();
    // The object names of the dialogs declared in the root window, in declared order.
    static QStringList dialogNames();

    QQuickItem *dialog(QString const &name) const;
    // The first object of that name inside the dialog (its items and their other objects).
    QObject *inside(QString const &dialogName, QString const &objectName) const;
    QQuickItem *itemInside(QString const &dialogName, QString const &objectName) const
    {
        return qobject_cast<QQuickItem *>(inside(dialogName, objectName));
    }
    // Every object of that name inside the dialog, in tree order.
    QList<QObject *> allInside(QString const &dialogName, QString const &objectName) const;
    // The text property of the object inside the dialog; a null string when there is none.
    QString text(QString const &dialogName, QString const &objectName) const;
    bool shown(QString const &dialogName) const;
    bool shownInside(QString const &dialogName, QString const &objectName) const;
    // The dialogs shown, in declared order.
    QStringList shownDialogs() const;

    // Every dialog flag of the GUI manager off.
    void clearFlags();

private:
    RootWindowFixture &m_root;
};
