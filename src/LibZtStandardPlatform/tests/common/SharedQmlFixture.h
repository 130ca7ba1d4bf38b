#pragma once

#include "GuiManagerFixture.h"

#include <QByteArray>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QQmlContext;

// The GUI manager over the real core (GuiManagerFixture) with the build's shared QML modules staged in the
// application folder's plugins/, the GUI level's native QML types and the context objects the modules read
// (gGuiEnv, guiSettings, machineModel, playlistController, tr). QML documents of a test are created under the
// root window's main item, beside its modal mask ("modalMask") and toast. One at a time.
class SharedQmlFixture
{
public:
    explicit SharedQmlFixture(std::function<void(TestGuiSettings &)> const &prepareSettings = {});
    ~SharedQmlFixture();
    SharedQmlFixture(SharedQmlFixture const &) = delete;
    SharedQmlFixture &operator=(SharedQmlFixture const &) = delete;

    bool isReady() const { return m_ready; }
    GuiManagerFixture *gui() const { return m_gui.get(); }
    GuiManager *manager() const { return m_gui->manager(); }
    QQuickItem *mainItem() const { return m_gui->mainItem(); }

    // The document built in a context of its own below the root context (with the given context
    // properties), its root item parented to the main item; null, with the errors as warnings, when it fails.
    QQuickItem *create(QByteArray const &qml, QVariantMap const &contextProperties = {});
    // Destroys the documents created so far.
    void clear();

    // An item below the root by objectName (the root itself when it has that name).
    static QQuickItem *find(QObject *root, QString const &name);
    // Evaluates the expression in the item's context and scope.
    static QVariant evaluate(QObject *item, QString const &expression);
    // A left click at the centre of the item, through the window.
    bool click(QQuickItem *item) const;

    // QML warnings since the fixture was built (GuiManagerFixture's filter).
    QStringList qmlWarnings() const { return m_gui->qmlWarnings(); }

private:
    std::unique_ptr<GuiManagerFixture> m_gui;
    QList<QPointer<QObject>> m_created;
    bool m_ready = false;
};
