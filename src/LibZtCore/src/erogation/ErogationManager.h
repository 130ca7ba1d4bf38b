#pragma once

#include "erogation/AbstractErogationProtocol.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Recipe;

// The machine's dispensing manager: whether it dispenses and which component test is active.
class ZTCORE_EXPORT ErogationManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isErogating READ isErogating NOTIFY isErogatingChanged)
    Q_PROPERTY(int activeTest READ activeTest WRITE setActiveTest NOTIFY activeTestChanged)

public:
    // The component tests the recipes compare with.
    enum ComponentsTest
    {
        NoComponentsTest = 0,
        ComponentsTestQ5100100mlCoffee = 57
    };
    Q_ENUM(ComponentsTest)

    using QObject::QObject;

    bool isErogating() const { return m_erogating; }
    void setErogating(bool erogating);
    // 0 while no test is active.
    int activeTest() const { return m_activeTest; }
    void setActiveTest(int test);

    // True while a cooling, heating or rinsing step runs before a beverage.
    bool isDoingPreDispensing() const { return m_doingPreDispensing; }
    void setDoingPreDispensing(bool doing) { m_doingPreDispensing = doing; }

    // A test dispensing of the recipe; false when it was not started. The requests are kept in order;
    // the answer and the offered tests are what setTestAnswer and setAvailableTests chose.
    bool erogateTestRecipeOfType(Recipe *recipe, AbstractErogationProtocol::ErogationTestType type);
    struct TestRequest
    {
        Recipe *recipe = nullptr;
        AbstractErogationProtocol::ErogationTestType type = AbstractErogationProtocol::ErogationTestComplete;
    };
    QList<TestRequest> testRequests() const { return m_testRequests; }
    void setTestAnswer(bool started) { m_testAnswer = started; }
    // The names of the tests offered for the recipe; none without a recipe.
    QStringList availableTests(Recipe *recipe) const { return recipe ? m_availableTests : QStringList(); }
    void setAvailableTests(QStringList const &tests) { m_availableTests = tests; }

    // The actuator board's firmware version and revision reported at its start-up; "not valid" before.
    QString actuatorBoardVersion() const { return m_actuatorBoardVersion; }
    QString actuatorBoardRevision() const { return m_actuatorBoardRevision; }
    void setActuatorBoardVersion(QString const &version, QString const &revision)
    {
        m_actuatorBoardVersion = version;
        m_actuatorBoardRevision = revision;
    }

    // Sends the configuration's boiler parameters to the actuator board; whether they could be sent. Until the
    // board link exists the answer is the one set (true by default).
    bool sendBoilerParametersToAB()
    {
        ++m_boilerParametersSent;
        return m_boilerParametersAnswer;
    }
    void setBoilerParametersAnswer(bool answer) { m_boilerParametersAnswer = answer; }
    int boilerParametersSent() const { return m_boilerParametersSent; }

signals:
    void isErogatingChanged();
    void activeTestChanged();

private:
    bool m_erogating = false;
    int m_activeTest = 0;
    bool m_doingPreDispensing = false;
    bool m_boilerParametersAnswer = true;
    int m_boilerParametersSent = 0;
    QList<TestRequest> m_testRequests;
    bool m_testAnswer = true;
    QStringList m_availableTests;
    QString m_actuatorBoardVersion = QStringLiteral("not valid");
    QString m_actuatorBoardRevision = QStringLiteral("not valid");
};
