/*
 * Starts the GUI manager fixture of a test case and ends it, checking the QML warnings only after
 * teardown.
 */
#include "SoftwareGuiFixture.h"

#include "guicustomization/GuiCustomization.h"

#include <QDebug>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

bool startSoftwareGuiFixture(std::unique_ptr<GuiManagerFixture> &fixture, GuiCustomization **customization)
{
    // Qt Quick takes the backend only before the first window is constructed, so this comes ahead
    // of the fixture.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    fixture = std::make_unique<GuiManagerFixture>();
    if (!fixture->isReady()) {
        qWarning() << "the GUI manager fixture is not ready";
        return false;
    }
    if (!customization)
        return true;
    *customization = fixture->environment()->guiCustomization();
    if (!*customization)
        qWarning() << "the GUI environment has no customisation object";
    return *customization != nullptr;
}

void endGuiFixture(std::unique_ptr<GuiManagerFixture> &fixture)
{
    QStringList const warnings = fixture ? fixture->qmlWarnings() : QStringList();
    // QVERIFY2 returns on failure, so the fixture goes first, with its warnings already copied
    // out.
    fixture.reset();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
}
