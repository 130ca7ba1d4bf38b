#pragma once

#include "ztcore_export.h"

#include <QObject>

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

signals:
    void isErogatingChanged();
    void activeTestChanged();

private:
    bool m_erogating = false;
    int m_activeTest = 0;
};
