#pragma once

#include "product/RecipeCustomization.h"
#include "ztcore_export.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

// What a customer's choice of one customisation does to a recipe. The customisation is not owned; once it is
// destroyed the adjustment reads as having none.
class ZTCORE_EXPORT AbstractCustomizationAdjustment : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString readableType READ readableType CONSTANT)
    Q_PROPERTY(AdjustmentType type READ type CONSTANT)

public:
    enum AdjustmentType : int
    {
        PreparationStep = 0,
        PowderDosage = 1,
        WaterDosage = 2,
        TotalQuantity = 3
    };
    Q_ENUM(AdjustmentType)

    AbstractCustomizationAdjustment(AdjustmentType type, QObject *parent = nullptr);
    AbstractCustomizationAdjustment(
        AdjustmentType type, RecipeCustomization const *customization, QObject *parent = nullptr);
    AbstractCustomizationAdjustment(AbstractCustomizationAdjustment const *other, QObject *parent = nullptr);

    static QString readableType(AdjustmentType type);
    QString readableType() const { return readableType(m_type); }
    AdjustmentType type() const { return m_type; }
    int dbId() const { return m_dbId; }
    RecipeCustomization const *customization() const { return m_pCustomization.data(); }
    // The optional universal identifier stored with the adjustment.
    std::optional<QString> const &uuid() const { return m_uuid; }
    void setUuid(std::optional<QString> const &uuid) { m_uuid = uuid; }

public slots:
    void setDbId(int dbId) { m_dbId = dbId; }
    void setCustomization(RecipeCustomization const *customization) { m_pCustomization = customization; }

signals:
    void dataChanged();

private:
    int m_dbId = -1;
    std::optional<QString> m_uuid;
    QPointer<RecipeCustomization const> m_pCustomization;
    AdjustmentType m_type;
};
