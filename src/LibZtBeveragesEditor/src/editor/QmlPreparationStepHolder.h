#pragma once

#include "ztbeverageseditor_export.h"

#include "recipes/AbstractPreparationStep.h"

#include <QObject>

// Lets a step page follow one step; the step is not owned and is forgotten when it is destroyed.
class ZTBEVERAGESEDITOR_EXPORT QmlPreparationStepHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractPreparationStep *step READ step WRITE setStep NOTIFY stepChanged)

public:
    explicit QmlPreparationStepHolder(QObject *parent = nullptr);

    AbstractPreparationStep *step() const { return m_step; }

public slots:
    void setStep(AbstractPreparationStep *step);

signals:
    void stepChanged(AbstractPreparationStep *step);

private slots:
    void onStepDestroyed();

private:
    AbstractPreparationStep *m_step = nullptr;
};
