/*
 * Constructs the value and registers its type once, through a static local.
 */
#include "Summary.h"

Summary::Summary(int limit, int quantity)
    : m_limit(limit)
    , m_quantity(quantity)
{
}

int Summary::registerMetaType()
{
    static int const id = qRegisterMetaType<Summary>("Summary");
    return id;
}
