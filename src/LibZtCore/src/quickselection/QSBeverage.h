#pragma once

#include "product/Beverage.h"
#include "ztcore_export.h"

#include <QObject>
#include <QPointer>

namespace quickselection {

// One beverage of the technician's quick-selection list: the committed choice and the pending one.
class ZTCORE_EXPORT QSBeverage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Beverage *beverage READ beverage NOTIFY beverageChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool newActive READ newActive WRITE setNewActive NOTIFY newActiveChanged)

public:
    QSBeverage(Beverage *beverage, bool active, QObject *parent = nullptr);
    ~QSBeverage() override;

    Beverage *beverage() const { return m_pBeverage; }
    void setBeverage(Beverage *beverage);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool newActive() const { return m_newActive; }
    void setNewActive(bool newActive);
    // The beverage's database id; -1 without a beverage.
    int productId() const;

signals:
    void beverageChanged();
    void activeChanged();
    void newActiveChanged();

private:
    QPointer<Beverage> m_pBeverage;
    bool m_active;
    bool m_newActive;
};

} // namespace quickselection
