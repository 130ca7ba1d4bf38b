#pragma once

#include "ztcore_export.h"

#include <QObject>

// The dispensing protocol as the recipe model sees it: whether a heating or cooling dose must precede the
// next beverage. The dispensing manager sets the flag; it is cleared once the recipe is encoded.
class ZTCORE_EXPORT AbstractErogationProtocol : public QObject
{
    Q_OBJECT

public:
    // What a test dispensing runs of a recipe.
    enum ErogationTestType
    {
        ErogationTestComplete = 0,
        ErogationTestOnlyAccessory = 1,
        ErogationTestWithoutAccessory = 2,
        ErogationTestOnlyWaters = 3,
        ErogationTestOnlyPowders = 4,
        ErogationTestNumber = 5
    };
    Q_ENUM(ErogationTestType)

    explicit AbstractErogationProtocol(QObject *parent = nullptr);
    ~AbstractErogationProtocol() override;

    bool isHeatingOrCoolingPending() const { return m_heatingOrCoolingPending; }
    void setHeatingOrCoolingPending(bool pending);

private:
    bool m_heatingOrCoolingPending = false;
};
