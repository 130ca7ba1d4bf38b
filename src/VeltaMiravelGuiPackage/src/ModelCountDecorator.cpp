/*
 * Caches the row count and compares a fresh reading with it after each notification.
 */
#include "ModelCountDecorator.h"

#include <QAbstractItemModel>

ModelCountDecorator::ModelCountDecorator(QAbstractItemModel *model, std::function<void(int)> changed, QObject *parent)
    : QObject(parent)
    , m_pModel(model)
    , m_changed(std::move(changed))
    , m_count(model ? model->rowCount() : 0)
{
    // Without a model nothing is connected, so update() never runs on the null pointer and the
    // count stays 0.
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, &ModelCountDecorator::update);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ModelCountDecorator::update);
    connect(model, &QAbstractItemModel::modelReset, this, &ModelCountDecorator::update);
}

void ModelCountDecorator::update()
{
    int const count = m_pModel->rowCount();
    if (count == m_count)
        return;
    // Stored before the call, so a callback that asks count() gets the new number.
    m_count = count;
    if (m_changed)
        m_changed(count);
}
