/*
 * Does layout, hit test and drawing in one pass of paint(), while the mouse handlers only record
 * pointer positions and ask for a repaint. computeStep() compares those positions with each cell
 * and sets the selected step and the drop targets; mouseReleaseEvent() turns the targets of the
 * last paint into a change of the recipe. The recipe's stepsChanged then leads back to reset(),
 * which drops selection and positions.
 */
#include "timeline/RecipeTimeline.h"

#include "coreenvironment/CoreEnvironment.h"
#include "translation/Translator.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QColor>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

int rounded(qreal value) { return qRound(value); }

} // namespace

RecipeTimeline::RecipeTimeline(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(false);
    if (gCoreEnv)
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, &RecipeTimeline::updateAll);
}

void RecipeTimeline::updateAll() { update(); }

void RecipeTimeline::setRecipe(Recipe *recipe)
{
    if (m_pRecipe == recipe)
        return;
    // Cuts all connections from the old recipe, or its later changes would still reset and repaint
    // this timeline.
    if (m_pRecipe)
        disconnect(m_pRecipe.data(), nullptr, this, nullptr);
    m_pRecipe = recipe;
    emit recipeChanged(recipe);
    if (recipe) {
        connect(recipe, &Recipe::stepsChanged, this, &RecipeTimeline::stepsChanged);
        connect(recipe, &Recipe::volumeChanged, this, &RecipeTimeline::updateAll);
        connect(recipe, &Recipe::dripTimeCSChanged, this, &RecipeTimeline::updateAll);
    }
}

void RecipeTimeline::setParallelStepsEnabled(bool enabled)
{
    if (m_parallelStepsEnabled == enabled)
        return;
    m_parallelStepsEnabled = enabled;
    emit parallelStepsEnabledChanged(enabled);
}

void RecipeTimeline::setBottomPosition(int position)
{
    if (m_bottomPosition == position)
        return;
    m_bottomPosition = position;
    emit bottomPositionChanged(position);
}

void RecipeTimeline::setMaxParallelSteps(int count)
{
    if (m_maxParallelSteps == count)
        return;
    m_maxParallelSteps = count;
    emit maxParallelStepsChanged(count);
}

void RecipeTimeline::stepsChanged() { reset(); }

void RecipeTimeline::reset()
{
    m_pCurrentStep = nullptr;
    m_takeOut = false;
    setCurrentIndex(-1);
    // Position 0 hits no step: columns start at x = 0, and computeStep() wants the press strictly
    // right of a cell's left edge.
    m_pressX = 0;
    m_pressY = 0;
    m_moveX = 0;
    m_moveY = 0;
    update();
}

void RecipeTimeline::setCurrentIndex(int index)
{
    if (m_currentIndex == index)
        return;
    m_currentIndex = index;
    emit currentIndexChanged(index);
}

void RecipeTimeline::setMoving(bool moving)
{
    m_moving = moving;
    emit isMovingChanged();
}

QList<SequenceStep *> RecipeTimeline::orderParallelSteps(QList<SequenceStep *> const &column) const
{
    QList<SequenceStep *> withChildren;
    QList<SequenceStep *> others;
    for (SequenceStep *entry : column) {
        // A step with children leads its column and so lands in row 0, the only row that accepts
        // swaps.
        bool const hasChildren = m_pRecipe && entry && !m_pRecipe->sequenceStepChildren(entry->step).isEmpty();
        (hasChildren ? withChildren : others).append(entry);
    }
    return withChildren + others;
}

// Walks the sequence from the top level down, one column per generation: with A and B at the top
// and C a child of B, the result is [A, B], [C]. Needs a recipe, which paint() checks first. If
// several steps of a column have children, an error is logged and the last of them supplies the
// next column.
QList<QList<SequenceStep *>> RecipeTimeline::columns() const
{
    QList<QList<SequenceStep *>> found;
    QList<SequenceStep *> column = m_pRecipe->sequenceStepChildren(nullptr);
    // A sequence never holds more columns than steps; the bound guards against a damaged one.
    int const limit = m_pRecipe->sequence().size();
    while (!column.isEmpty() && found.size() < limit) {
        found.append(column);
        SequenceStep const *parent = nullptr;
        int parents = 0;
        for (SequenceStep const *entry : qAsConst(column)) {
            if (!m_pRecipe->sequenceStepChildren(entry->step).isEmpty()) {
                parent = entry;
                ++parents;
            }
        }
        if (parents > 1) {
            LogFormatter(LogLevel::Error).log(Log::Recipe)
                << Q_FUNC_INFO << "Found children in several parallel sequence steps";
        }
        column = parent ? m_pRecipe->sequenceStepChildren(parent->step) : QList<SequenceStep *>();
    }
    return found;
}

void RecipeTimeline::paint(QPainter *painter)
{
    if (!m_pRecipe || m_pRecipe->sequenceStepChildren(nullptr).isEmpty())
        return;
    int const area = int(width() * 5 / 6);
    int const boxWidth = int(width() / 6);

    QList<QList<SequenceStep *>> const layout = columns();
    QList<int> times;
    int totalTime = 0;
    for (QList<SequenceStep *> const &column : layout) {
        int time = 0;
        for (SequenceStep const *entry : column)
            time = std::max(time, entry->step->duration() + entry->step->initialDelay());
        times.append(time);
        totalTime += time;
    }
    if (totalTime == 0)
        return;
    QList<int> widths;
    int widthSum = 0;
    for (int time : qAsConst(times)) {
        // Short columns are raised to the minimum, which can push the sum past the area, so the
        // widths are scaled back when drawn. With area 1000 and times 100 and 3900 the widths are
        // 210 and 975, their sum 1185, and the drawn columns 177 and 822 pixels.
        widths.append(std::max(MinimumStepWidth, area * time / totalTime));
        widthSum += widths.last();
    }
    int const rows = m_parallelStepsEnabled ? m_maxParallelSteps : 1;
    // Rows are stacked above the bottom position: 400 with two rows gives 400 - 2 * 75 = 250.
    int const top = m_bottomPosition - rows * (Gap + RowHeight);

    QRect dragRect;
    bool clickedOnStep = false;
    m_pSwapTarget = nullptr;
    m_pParallelTarget = nullptr;

    int x = 0;
    for (int c = 0; c < layout.size(); ++c) {
        QList<SequenceStep *> const ordered = orderParallelSteps(layout.at(c));
        for (int row = 0; row < ordered.size(); ++row) {
            computeStep(ordered.at(row)->step, row == 0, x, top + row * (Gap + RowHeight), totalTime, widthSum, area,
                dragRect, clickedOnStep, painter);
        }
        x += area * widths.at(c) / widthSum;
    }

    // The offset of 12 centres the 35 pixel box in the 60 pixel row: (60 - 35) / 2, rounded down.
    QRect const box(QPoint(x, top + 12), QPoint(x + boxWidth - 2, top + 12 + DrippingBoxHeight - 1));
    painter->fillRect(box, QColor(200, 200, 200));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
    painter->drawText(box.adjusted(2, 0, 0, 0), Qt::AlignHCenter | Qt::AlignVCenter,
        tr("Dripping time : %1s").arg(m_pRecipe->dripTimeCS() / 100.0, 0, 'g'));

    // Drawn after the other steps so that a dragged one lies on top; computeStep() left its own
    // cell empty.
    if (m_pCurrentStep) {
        painter->setBrush(QColor(m_pCurrentStep->color()).lighter(125));
        drawStep(m_pCurrentStep.data(), dragRect, m_dragging ? 0.5 : 1.0, painter);
    }
    if (!clickedOnStep)
        emit clicked(0, 0, false);
}

// Sizes the cell from the step's own time with the column formula of paint(), so a shorter
// parallel step gets a narrower cell: with area 1000, total 4000 and sum 1000, a time of 3000
// gives 750 and one of 1500 gives 375. The pressed step is not drawn here; its rectangle goes back
// through dragRect for paint() to draw.
void RecipeTimeline::computeStep(AbstractPreparationStep *step, bool swapAllowed, int x, int y, int totalTime,
    int widthSum, int area, QRect &dragRect, bool &tapped, QPainter *painter)
{
    if (widthSum <= 0 || totalTime <= 0 || !step)
        return;
    int const cellWidth
        = std::max(MinimumStepWidth, (step->duration() + step->initialDelay()) * area / totalTime) * area / widthSum;
    int const right = x + cellWidth - Gap - 1;
    int const bottom = y + RowHeight - 1;

    if (x < m_pressX && m_pressX < x + cellWidth && y < m_pressY && m_pressY <= bottom) {
        m_pCurrentStep = step;
        m_takeOut = !swapAllowed;
        setCurrentIndex(m_pRecipe ? m_pRecipe->preparationStepsConst().indexOf(step) : -1);
        if (m_dragging) {
            dragRect = QRect(0, 0, cellWidth, RowHeight);
            dragRect.moveCenter(QPoint(m_moveX, m_moveY));
        } else {
            emit currentStepChanged(step);
            emit clicked(x + cellWidth / 2, y, true);
            tapped = true;
            dragRect = QRect(QPoint(x, y), QPoint(right, bottom));
        }
        return;
    }

    QColor const colour(step->color());
    painter->setBrush(colour);
    if (m_dragging && x < m_moveX && m_moveX < x + cellWidth) {
        // The drop zone is the band below the cell: with y = 100 the pointer must lie between 160
        // and 220, both excluded. A cold-water step is no parallel target.
        if (m_pCurrentStep && !step->isColdWater() && m_parallelStepsEnabled && y + RowHeight < m_moveY
            && m_moveY < y + 2 * RowHeight) {
            painter->setBrush(QColor(m_pCurrentStep->color()));
            drawStep(
                m_pCurrentStep.data(), QRect(QPoint(x, y + Gap + RowHeight), QPoint(right, y + 134)), 0.3, painter);
            painter->setBrush(colour);
            m_pParallelTarget = step;
        }
        if (swapAllowed && y < m_moveY && m_moveY <= bottom) {
            m_pSwapTarget = step;
            painter->setBrush(colour.lighter(125));
        }
    }
    drawStep(step, QRect(QPoint(x, y), QPoint(right, bottom)), 1.0, painter);
}

void RecipeTimeline::drawStep(
    AbstractPreparationStep const *step, QRect const &rect, qreal opacity, QPainter *painter) const
{
    if (!step)
        return;
    QFont font = painter->font();
    font.setPixelSize(16);
    painter->setFont(font);
    int const flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;

    int const stepWidth = rect.width();
    int const delay = step->initialDelay();
    int delayPart = 0;
    if (delay != 0) {
        int const duration = step->duration() + delay;
        // The delay takes its share of the width by time, then the active part's minimum cuts it
        // back, and DelayMinimum has the last word. Width 200 with delay 300 and duration 300
        // gives 100, then 200 - 160 = 40, then 45, which leaves 155 for the body.
        delayPart = duration != 0 ? delay * stepWidth / duration : stepWidth;
        if (stepWidth - delayPart < ActivePartMinimum)
            delayPart = stepWidth - ActivePartMinimum;
        delayPart = std::max(delayPart, DelayMinimum);
    }

    painter->setOpacity(opacity);
    QRect const body(QPoint(rect.left() + delayPart, rect.top()), rect.bottomRight());
    painter->drawRoundedRect(body, 10, 10);

    if (delayPart >= 1) {
        // Two equal lines flank the delay text: a delay part of 60 gives (60 - 50) / 2 = 5 pixels
        // each.
        int const line = std::max(DelayLineMinimum, (delayPart - TextReserve) / 2);
        int const middle = rect.top() + rect.height() / 2;
        painter->drawLine(QPoint(rect.left(), middle), QPoint(rect.left() + line - 1, middle));
        int const boxLeft = rect.left() + line - 1;
        painter->drawText(QRect(boxLeft, rect.top(), DelayTextWidth, rect.height()), flags,
            QString::number(delay / 100.0, 'g', 6) + QLatin1Char('s'));
        int const secondLeft = boxLeft + DelayTextWidth - 1;
        painter->drawLine(QPoint(secondLeft, middle), QPoint(secondLeft + line - 1, middle));
    }

    painter->drawText(QRect(body.topLeft(), QPoint(body.right() - TextReserve, body.bottom())), flags, step->print());
    // The steps share one painter, so a faded one must not leave its opacity behind.
    painter->setOpacity(1.0);
}

// Only records the press; the step under it is found by the next paint, so a press on free space
// leaves nothing selected.
void RecipeTimeline::mousePressEvent(QMouseEvent *event)
{
    m_pCurrentStep = nullptr;
    m_takeOut = false;
    setCurrentIndex(-1);
    m_dragging = false;
    m_pressX = rounded(event->localPos().x());
    m_pressY = rounded(event->localPos().y());
    event->accept();
    update();
    setMoving(true);
}

void RecipeTimeline::mouseMoveEvent(QMouseEvent *event)
{
    int const x = rounded(event->localPos().x());
    int const y = rounded(event->localPos().y());
    // Once begun, a drag lasts until the release, even if the pointer returns to its start. A
    // press at 100 becomes a drag at 126, not yet at 125.
    if (!m_dragging && (std::abs(x - m_pressX) > DragThreshold || std::abs(y - m_pressY) > DragThreshold))
        m_dragging = true;
    if (m_dragging) {
        m_moveX = x;
        m_moveY = y;
    }
    event->accept();
    update();
}

void RecipeTimeline::mouseReleaseEvent(QMouseEvent *event)
{
    // After a drag the old press must not select a step again at the next paint; after a tap it
    // stays, which keeps the step highlighted.
    if (m_dragging) {
        m_pressX = 0;
        m_pressY = 0;
        m_moveX = 0;
        m_moveY = 0;
    }
    // Taken before the recipe changes: its stepsChanged resets the timeline at once.
    QPointer<AbstractPreparationStep> const current = m_pCurrentStep;
    QPointer<AbstractPreparationStep> const swapTarget = m_pSwapTarget;
    QPointer<AbstractPreparationStep> const parallelTarget = m_pParallelTarget;
    bool const takeOut = m_takeOut;
    if (m_pRecipe && current) {
        if (swapTarget) {
            if (takeOut)
                m_pRecipe->unparallelizePreparationSteps(current, swapTarget);
            else
                m_pRecipe->swapPreparationSteps(current, swapTarget);
            if (parallelTarget && current && m_pRecipe)
                m_pRecipe->parallelizePreparationSteps(current, parallelTarget);
        } else if (parallelTarget) {
            m_pRecipe->parallelizePreparationSteps(current, parallelTarget);
        }
    }
    m_dragging = false;
    event->accept();
    update();
    setMoving(false);
}
