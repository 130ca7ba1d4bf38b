/*
 * Keeps a cup's id and name; each setter emits its change signal only when the new value differs.
 */
#include "machine/cups/Cup.h"

namespace core {
namespace cups {

Cup::Cup(QString const &name, int id)
    : QObject(nullptr)
    , m_id(id)
    , m_name(name)
{
}

void Cup::setId(int id)
{
    if (id == m_id)
        return;
    m_id = id;
    emit idChanged();
}

void Cup::setName(QString const &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged();
}

} // namespace cups
} // namespace core
