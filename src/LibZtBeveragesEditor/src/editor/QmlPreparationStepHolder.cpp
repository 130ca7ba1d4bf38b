/*
 * Tracks one step through its destroyed signal and announces each change of the held pointer, null
 * included.
 */
#include "QmlPreparationStepHolder.h"

QmlPreparationStepHolder::QmlPreparationStepHolder(QObject *parent)
    : QObject(parent)
{
}

void QmlPreparationStepHolder::setStep(AbstractPreparationStep *step)
{
    if (m_step == step)
        return;
    // Without this, the later destruction of the old step would clear the new one.
    if (m_step)
        disconnect(m_step, nullptr, this, nullptr);
    m_step = step;
    if (m_step)
        connect(m_step, &QObject::destroyed, this, &QmlPreparationStepHolder::onStepDestroyed);
    emit stepChanged(m_step);
}

void QmlPreparationStepHolder::onStepDestroyed()
{
    // The step is gone: no disconnection from it.
    m_step = nullptr;
    emit stepChanged(nullptr);
}
