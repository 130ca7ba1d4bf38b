#pragma once

#include <QObject>

#include <functional>

class QAbstractItemModel;

// Follows a model's row count through its insert, remove and reset notifications and calls back when the count
// differs from the last one seen.
class ModelCountDecorator : public QObject
{
    Q_OBJECT

public:
    ModelCountDecorator(QAbstractItemModel *model, std::function<void(int)> changed, QObject *parent = nullptr);

    int count() const { return m_count; }

private:
    void update();

    QAbstractItemModel *m_pModel;
    std::function<void(int)> m_changed;
    int m_count = 0;
};
