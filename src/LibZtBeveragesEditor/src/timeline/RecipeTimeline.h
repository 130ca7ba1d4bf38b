#pragma once

#include "ztbeverageseditor_export.h"

#include "recipes/AbstractPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/SequenceStep.h"

#include <QList>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRect>

class QMouseEvent;
class QPainter;

// A recipe's preparation steps on a horizontal time axis, steps that run in parallel stacked in rows. A tap
// selects a step; a drag onto another top-row step swaps the two, a drag into the row below a step makes the
// two run in parallel, and a drag of a lower-row step onto a top-row step takes it out of its parallel group.
// No layout is kept between paints: every paint computes the columns from the recipe.
class ZTBEVERAGESEDITOR_EXPORT RecipeTimeline : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(Recipe *recipe READ recipe WRITE setRecipe NOTIFY recipeChanged)
    Q_PROPERTY(AbstractPreparationStep *currentStep READ currentStep NOTIFY currentStepChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool parallelStepsEnabled READ parallelStepsEnabled WRITE setParallelStepsEnabled NOTIFY
            parallelStepsEnabledChanged)
    Q_PROPERTY(bool isMoving READ isMoving NOTIFY isMovingChanged)
    Q_PROPERTY(int bottomPosition READ bottomPosition WRITE setBottomPosition NOTIFY bottomPositionChanged)
    Q_PROPERTY(int maxParallelSteps READ maxParallelSteps WRITE setMaxParallelSteps NOTIFY maxParallelStepsChanged)

public:
    static constexpr int RowHeight = 60;
    static constexpr int Gap = 15;
    static constexpr int MinimumStepWidth = 210;
    static constexpr int DrippingBoxHeight = 35;
    static constexpr int DelayMinimum = 45;
    static constexpr int DelayTextWidth = 35;
    static constexpr int DelayLineMinimum = 2;
    static constexpr int TextReserve = 50;
    static constexpr int ActivePartMinimum = 160;
    // How far the pointer moves before a press becomes a drag.
    static constexpr int DragThreshold = 25;

    explicit RecipeTimeline(QQuickItem *parent = nullptr);

    Recipe *recipe() const { return m_pRecipe.data(); }
    AbstractPreparationStep *currentStep() const { return m_pCurrentStep.data(); }
    int currentIndex() const { return m_currentIndex; }
    bool parallelStepsEnabled() const { return m_parallelStepsEnabled; }
    bool isMoving() const { return m_moving; }
    int bottomPosition() const { return m_bottomPosition; }
    int maxParallelSteps() const { return m_maxParallelSteps; }

    void paint(QPainter *painter) override;
    void drawStep(AbstractPreparationStep const *step, QRect const &rect, qreal opacity, QPainter *painter) const;
    void computeStep(AbstractPreparationStep *step, bool swapAllowed, int x, int y, int totalTime, int widthSum,
        int area, QRect &dragRect, bool &tapped, QPainter *painter);
    // The steps of one column that have children first, then the others, each group in its order.
    QList<SequenceStep *> orderParallelSteps(QList<SequenceStep *> const &column) const;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

public slots:
    void updateAll();
    void setRecipe(Recipe *recipe);
    void setParallelStepsEnabled(bool enabled);
    void stepsChanged();
    void reset();
    void setBottomPosition(int position);
    void setMaxParallelSteps(int count);

signals:
    void recipeChanged(Recipe *recipe);
    void currentStepChanged(AbstractPreparationStep *step);
    void currentIndexChanged(int index);
    void parallelStepsEnabledChanged(bool enabled);
    void isMovingChanged();
    void bottomPositionChanged(int position);
    void maxParallelStepsChanged(int count);
    void clicked(int x, int y, bool isOnStep);

private:
    void setCurrentIndex(int index);
    void setMoving(bool moving);
    // The columns of the sequence: the top-level steps, then each time the children of the step that has some.
    QList<QList<SequenceStep *>> columns() const;

    // Guarded: the recipe and its steps belong to the editor, which may release them at any time.
    QPointer<Recipe> m_pRecipe;
    QPointer<AbstractPreparationStep> m_pCurrentStep;
    QPointer<AbstractPreparationStep> m_pSwapTarget;
    QPointer<AbstractPreparationStep> m_pParallelTarget;
    bool m_takeOut = false;
    bool m_dragging = false;
    int m_pressX = -1;
    int m_pressY = -1;
    int m_moveX = 0;
    int m_moveY = 0;
    int m_currentIndex = 0;
    bool m_parallelStepsEnabled = false;
    bool m_moving = false;
    int m_bottomPosition = 0;
    int m_maxParallelSteps = 2;
};
