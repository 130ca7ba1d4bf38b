#include "coffeetogo/CoffeeToGoSpiralsGroup.h"

#include <QStringList>

#include <algorithm>

namespace CoffeeToGoMachine {

CoffeeToGoSpiralsGroup::CoffeeToGoSpiralsGroup(QObject *parent)
    : QObject(parent)
{
}

void CoffeeToGoSpiralsGroup::addSpiral(int id)
{
    if (!m_spirals.contains(id))
        m_spirals.append(id);
}

void CoffeeToGoSpiralsGroup::removeSpiral(int id) { m_spirals.removeOne(id); }

bool CoffeeToGoSpiralsGroup::containSpiral(int id) const { return m_spirals.contains(id); }

QString CoffeeToGoSpiralsGroup::spiralsInGroupToString()
{
    if (m_spirals.isEmpty())
        return QString();
    std::sort(m_spirals.begin(), m_spirals.end());
    QStringList shown;
    for (int id : qAsConst(m_spirals))
        shown.append(QString::number(id + 10));
    return shown.join(QStringLiteral(", "));
}

void CoffeeToGoSpiralsGroup::setLastSpiralExecuted(int id)
{
    if (m_lastSpiralExecuted == id)
        return;
    m_lastSpiralExecuted = id;
    emit lastSpiralExecutedChanged();
}

} // namespace CoffeeToGoMachine
