/*
 * Keeps the ingredient, token and satisfaction statistics in memory in step with the database
 * plug-in, and hands the two lists to C++ and QML callers. Reloading replaces the entries of a
 * list, so pointers taken from it earlier must not be kept. Without a plug-in, loading and saving
 * report false.
 */
#include "statistics/Statistics.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "recipes/Canister.h"

bool Statistics::reloadIngredientStatistics()
{
    // Deletion waits for the event loop, so code still running with an old entry can finish with
    // it. The change signal goes out even when loading fails.
    for (IngredientStatistics *entry : qAsConst(m_ingredientStatistics))
        entry->deleteLater();
    m_ingredientStatistics.clear();
    bool const loaded = m_pPlugin && m_pPlugin->loadIngredientStatistics(&m_ingredientStatistics);
    emit ingredientStatisticsChanged();
    return loaded;
}

bool Statistics::reloadVendTokenStatistics()
{
    for (VendTokenStatistics *entry : qAsConst(m_vendTokenStatistics))
        entry->deleteLater();
    m_vendTokenStatistics.clear();
    bool const loaded = m_pPlugin && m_pPlugin->loadVendTokenStatistics(&m_vendTokenStatistics);
    emit vendTokenStatisticsChanged();
    return loaded;
}

void Statistics::orderIngredientStatisticsList()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    // Without a configuration the list keeps its order.
    if (!configuration)
        return;
    QList<IngredientStatistics *> remaining = m_ingredientStatistics;
    m_ingredientStatistics.clear();
    for (Canister const *canister : configuration->canisters()) {
        for (int i = 0; i < remaining.size(); ++i) {
            IngredientStatistics *entry = remaining.at(i);
            if (entry->productId() == canister->productId() && entry->logicalId() == int(canister->logicalId())) {
                // An entry taken out is not offered to a later canister. With entries A, B, C and
                // canisters matching C and then A, the result is C, A, B.
                m_ingredientStatistics.append(remaining.takeAt(i));
                break;
            }
        }
    }
    m_ingredientStatistics.append(remaining);
}

QList<IngredientStatistics *> Statistics::ingredientStatisticsList()
{
    orderIngredientStatisticsList();
    return m_ingredientStatistics;
}

QQmlListProperty<IngredientStatistics> Statistics::ingredientStatistics()
{
    // QML gets the member list itself, in the order the last ordering left it; reading the
    // property does not order it.
    return QQmlListProperty<IngredientStatistics>(this, &m_ingredientStatistics);
}

QQmlListProperty<VendTokenStatistics> Statistics::vendTokenStatistics()
{
    return QQmlListProperty<VendTokenStatistics>(this, &m_vendTokenStatistics);
}

bool Statistics::saveSatisfactionStatistics()
{
    return m_pPlugin && m_pPlugin->saveSatisfactionStatistics(m_satisfactionStatistics);
}

bool Statistics::reloadSatisfactionStatistics()
{
    return m_pPlugin && m_pPlugin->loadSatisfactionStatistics(m_satisfactionStatistics);
}
