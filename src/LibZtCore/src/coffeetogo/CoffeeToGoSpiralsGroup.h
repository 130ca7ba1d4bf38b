#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>

namespace CoffeeToGoMachine {

// Spirals of the coffee-to-go unit that hold the same product and serve it in turn.
class ZTCORE_EXPORT CoffeeToGoSpiralsGroup : public QObject
{
    Q_OBJECT

public:
    explicit CoffeeToGoSpiralsGroup(QObject *parent = nullptr);

    // Appends the id unless the group holds it already.
    Q_INVOKABLE void addSpiral(int id);
    Q_INVOKABLE void removeSpiral(int id);
    Q_INVOKABLE bool containSpiral(int id) const;
    // The ids plus 10 joined by ", "; sorts the group's own list first.
    Q_INVOKABLE QString spiralsInGroupToString();

    QList<int> spirals() const { return m_spirals; }
    int lastSpiralExecuted() const { return m_lastSpiralExecuted; }
    void setLastSpiralExecuted(int id);

signals:
    void lastSpiralExecutedChanged();

private:
    QList<int> m_spirals;
    int m_lastSpiralExecuted = -1;
};

} // namespace CoffeeToGoMachine
