/*
 * Gives each active beverage a block of consecutive integer codes, one per combination of its
 * customizations, and translates between codes and choices. A new block starts at the first free
 * offset. A deactivated block stays in m_blocks, so its range is not handed out again before
 * regenerateAllCodes starts over, and it can be reactivated when the beverage has the same
 * structure again. Changes of marks, beverages and recipes go through updateOffsets, which alters
 * memory first, lets storeChange write it and undoes the memory on refusal. beginChange and
 * finishChange group several changes so that memory can be given back as a whole.
 */
#include "quickselection/QuickSelectionManager.h"

#include "LogFormatter.h"
#include "ZtAssert.h"
#include "configuration/GeneralSettings.h"
#include "database/ConfigurationLoader.h"
#include "machine/LocalClock.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "quickselection/QsRecipeCustomization.h"
#include "recipes/Recipe.h"

#include <QQmlEngine>

#include <algorithm>
#include <limits>
#include <memory>
#include <tuple>

namespace quickselection {

namespace {

int clampedToInt(qint64 value)
{
    // A value outside int ends at the nearer limit: 3000000000 becomes 2147483647.
    return int(qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}

// offset + count, held within int.
int advanced(int offset, quint64 count)
{
    // The count is cut to the int maximum before the cast, because a saturated 64-bit count would
    // turn negative as qint64. The sum of two int-sized numbers then fits in 64 bits, and the
    // result is clamped once more.
    return clampedToInt(qint64(offset) + qint64(std::min(count, quint64(std::numeric_limits<int>::max()))));
}

bool holdsUpselling(Beverage const *beverage, AbstractUpsellingItem const *item)
{
    if (!beverage || !item)
        return false;
    for (Beverage::UpsellingLayoutItem const &slot : beverage->upsellingsLayout()) {
        // Items are matched by database id and not by pointer, so another object for the same item
        // is found too.
        if (slot.item && slot.item->dbId() == item->dbId())
            return true;
    }
    return false;
}

// A copy of the beverage whose recipe is a copy of the given one (the beverage's own when null); the recipe
// belongs to the copy. Null when the recipe cannot be copied.
std::unique_ptr<Beverage> copyWithOwnRecipe(Beverage const *beverage, Recipe const *recipe)
{
    auto copy = std::make_unique<Beverage>(beverage, nullptr);
    Recipe const *source = recipe ? recipe : beverage->recipe();
    if (source) {
        auto *ownRecipe = new Recipe(copy.get());
        // A recipe without steps copies nothing, and the copy measures the same.
        if (!ownRecipe->copy(source, true) && !source->sequence().isEmpty()) {
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": the recipe of beverage" << beverage->dbId() << "could not be copied";
            // Returning here destroys the copy, and the recipe that belongs to it goes with it.
            return nullptr;
        }
        copy->setRecipe(ownRecipe);
    }
    return copy;
}

// Each recipe goes back to the copy taken of it, the latest first, so that one copied twice ends as it was first.
// Each copy was taken from that recipe before: it copies again.
void giveBackRecipes(QList<QPair<Recipe *, std::shared_ptr<Recipe>>> const &previous)
{
    for (int index = previous.size() - 1; index >= 0; --index)
        std::ignore = previous.at(index).first->copy(previous.at(index).second.get(), true);
}

// Copies the recipe into the own recipe of each entry, each own recipe kept first in previous, so that
// giveBackRecipes undoes it, also after a copy that stopped part of the way. A recipe without steps copies
// nothing. An own recipe without steps cannot be kept: with emptyTakesIt it takes the new one all the same,
// otherwise it fails the copy. A failure is logged under the caller's signature, with the copies given back.
bool copyIntoOwnRecipes(QList<QSBeverage *> const &entries, Recipe const *recipe, bool emptyTakesIt,
    char const *signature, QList<QPair<Recipe *, std::shared_ptr<Recipe>>> *previous)
{
    for (QSBeverage *entry : entries) {
        Recipe *own = entry->beverage()->recipe();
        // An entry whose beverage refers to the given recipe itself already has the new content,
        // and copying it onto itself would serve nothing.
        if (!own || own == recipe || recipe->sequence().isEmpty())
            continue;
        bool const empty = own->sequence().isEmpty();
        auto taken = std::make_shared<Recipe>();
        bool const kept = empty ? emptyTakesIt : taken->copy(own, true);
        if (kept && !empty)
            previous->append({ own, taken });
        if (!kept || !own->copy(recipe, true)) {
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << signature << ": recipe" << recipe->dbId() << "could not be copied to beverage" << entry->productId();
            giveBackRecipes(*previous);
            return false;
        }
    }
    return true;
}

} // namespace

// What a change begun by beginChange altered in memory, in the order it happened.
struct QuickSelectionManager::PendingChange
{
    // These first values are a snapshot taken by beginChange. The lists below are filled while the
    // change runs, and only with steps that the store accepted.
    int firstFreeOffset = 0;
    int usedCodes = -1;
    qint64 exactUsedCodes = -1;
    QDateTime modificationDate;
    // Blocks allocated during the change; giving it back removes them from m_blocks and deletes
    // them.
    QList<QuickSelectionProduct *> created;
    // Each block with the active state it had before the step. A block changed by several steps
    // appears several times.
    QList<QPair<QuickSelectionProduct *, bool>> states;
    // Each entry with the beverage it referred to before the step.
    QList<QPair<QSBeverage *, Beverage *>> beverages;
    // Copies an entry let go of: released only once the change is kept.
    QList<Beverage *> released;
    QList<QPair<Recipe *, std::shared_ptr<Recipe>>> recipes;
};

QuickSelectionManager::QuickSelectionManager(QObject *parent)
    : QObject(parent)
{
    // Once per process: every registration adds to QML's type registry, and a manager comes with each loaded
    // configuration.
    static bool const registered = [] {
        qmlRegisterUncreatableType<QSBeverage>(
            "com.zt", 1, 0, "QSBeverage", QStringLiteral("QSBeverage cannot be created in QML!"));
        return true;
    }();
    Q_UNUSED(registered)
    qRegisterMetaType<DaysCount>("DaysCount");
    // Unlike the QML registration, this one may be repeated: registering a known type again gives
    // the id it already has.
    qRegisterMetaType<CustomizationCategory>();
    qRegisterMetaType<UpsellingPosition>();
}

QuickSelectionManager::~QuickSelectionManager() { clearBlocks(); }

QQmlListProperty<QSBeverage> QuickSelectionManager::selectableBeveragesList()
{
    // The property refers to the member list itself and not to a copy, so a change of the list has
    // to be followed by selectableBeveragesChanged for QML to read it again.
    return QQmlListProperty<QSBeverage>(this, &m_selectableBeverages);
}

QDateTime QuickSelectionManager::warningDisplayEndDate() const
{
    // Without a modification date there is no period to count from, and the invalid date is passed
    // on. With a delay of 7 days, a change on the 1st gives the 8th at the same time of day.
    if (!m_offsetsModificationDate.isValid())
        return QDateTime();
    return m_offsetsModificationDate.addDays(m_warningMessageDelay);
}

ConfigurationLoader *QuickSelectionManager::configurationLoader() const { return m_pLoader; }

void QuickSelectionManager::setConfigurationLoader(ConfigurationLoader *loader) { m_pLoader = loader; }

int QuickSelectionManager::settingsId() const
{
    // The id comes from the parent, so the manager has to be a child of the GeneralSettings it
    // belongs to; under another parent, or none, the id is -1.
    auto const *settings = qobject_cast<GeneralSettings const *>(parent());
    return settings ? settings->id() : -1;
}

void QuickSelectionManager::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void QuickSelectionManager::setWarningMessageDelay(DaysCount const &days)
{
    if (m_warningMessageDelay == days)
        return;
    m_warningMessageDelay = days;
    emit warningMessageDelayChanged();
}

void QuickSelectionManager::setUsedCodes(int usedCodes)
{
    // The exact count is set before the early return, since it can differ from the clamped one
    // while that stays the same. A caller that needs an exact count outside int must therefore
    // assign it after this call.
    m_exactUsedCodes = usedCodes;
    if (m_usedCodes == usedCodes)
        return;
    m_usedCodes = usedCodes;
    emit usedCodesChanged();
    emit codesLimitReachedChanged();
}

void QuickSelectionManager::load(Blocks blocks, QList<Product *> const &products)
{
    // The old blocks are deleted before the new ones are taken over; from then on the manager owns
    // the blocks it was given.
    clearBlocks();
    m_blocks = std::move(blocks);
    setUsedCodes(0);

    for (QSBeverage *qsBeverage : qAsConst(m_selectableBeverages))
        qsBeverage->deleteLater();
    m_selectableBeverages.clear();
    for (Product *product : products) {
        if (!product || product->productType() != Product::BeverageType)
            continue;
        auto *beverage = qobject_cast<Beverage *>(product);
        if (!beverage) {
            printAssertMsg("beverage", QStringLiteral("Product %1 cast to Beverage error!").arg(product->dbId()),
                __FILE__, __LINE__);
            continue;
        }
        // isBeverageActive looks into m_blocks, which is why the blocks are taken over before the
        // entries are created.
        m_selectableBeverages.append(new QSBeverage(beverage, isBeverageActive(beverage->dbId()), this));
    }

    QuickSelectionProduct const *last = nullptr;
    for (QuickSelectionProduct const *block : qAsConst(m_blocks)) {
        // The block with the highest offset decides how far the codes reach, whether it is active
        // or not.
        if (!last || block->offset() > last->offset())
            last = block;
    }
    if (last)
        setUsedCodes(advanced(last->offset(), last->combinationsNumber()));

    // The stored first free offset and the end of the last block are brought to the larger of the
    // two. With 50 stored and the last block ending at 80, the offset moves to 80; with 90 stored,
    // the used codes become 90, so that codes given out before are not given out again.
    if (m_firstFreeOffset < m_usedCodes)
        m_firstFreeOffset = m_usedCodes;
    else if (m_firstFreeOffset > m_usedCodes)
        setUsedCodes(m_firstFreeOffset);
    emit selectableBeveragesChanged();
}

int QuickSelectionManager::quickSelectionCodeForProduct(int productId, CustomizationSet const &customizations) const
{
    QuickSelectionProduct const *block = findActiveOffset(productId);
    if (!block)
        return -1;
    // The code is a number whose digits have different bases, the first customization being the
    // lowest digit. With offset 100, steps counts 3 and 2 and values 2 and 1, it is 100 + 2 * 1 +
    // 1 * 3 = 105. The customizations must have the structure of the active block, and each value
    // must lie below its steps count, or the code would mean another combination.
    qint64 code = block->offset();
    quint64 multiplier = 1;
    for (QsProductCustomizationPtr const &customization : customizations) {
        quint64 digit = 0;
        // An overflow in any step, like a result above the int range, ends in -1, the same answer
        // as for a product without an active block.
        if (__builtin_mul_overflow(quint64(customization->value()), multiplier, &digit)
            || __builtin_add_overflow(code, qint64(qMin(digit, quint64(std::numeric_limits<qint64>::max()))), &code)
            || __builtin_mul_overflow(multiplier, quint64(customization->stepsCount()), &multiplier))
            return -1;
    }
    return code > std::numeric_limits<int>::max() ? -1 : int(code);
}

QuickSelectionProduct *QuickSelectionManager::productFromCode(int code) const
{
    // Codes from m_usedCodes on are rejected before the search. Inactive blocks are found as well,
    // so a caller that needs a valid code has to check isActive itself.
    if (code < 0 || code >= m_usedCodes)
        return nullptr;
    for (QuickSelectionProduct *block : m_blocks) {
        if (block->containsCode(code))
            return block;
    }
    return nullptr;
}

Beverage *QuickSelectionManager::productForQuickSelectionCode(int code) const
{
    QuickSelectionProduct const *block = productFromCode(code);
    if (!block || !block->isActive())
        return nullptr;
    // A block can outlast the entry of its product, so the entry may be missing here.
    QSBeverage const *qsBeverage = entry(block->productId());
    return qsBeverage ? qsBeverage->beverage() : nullptr;
}

CustomizationSet QuickSelectionManager::customizationChoicesForQuickSelectionCode(int code) const
{
    QuickSelectionProduct const *block = productFromCode(code);
    if (!block)
        return {};
    QSBeverage const *qsBeverage = entry(block->productId());
    Recipe const *recipe = qsBeverage && qsBeverage->beverage() ? qsBeverage->beverage()->recipe() : nullptr;

    // Reverses quickSelectionCodeForProduct, taking the highest digit first. For code 105 in a
    // block at 100 with steps counts 3 and 2, the rest is 5 and the total 6. The last dimension
    // leaves a total of 3, so its digit is 5 / 3 = 1 and the rest 2; the first leaves a total of 1
    // and gets digit 2.
    quint64 rest = quint64(code - block->offset());
    quint64 total = block->combinationsNumber();
    CustomizationSet choices;
    CustomizationSet const &dimensions = block->customizations();
    for (auto dimension = dimensions.crbegin(); dimension != dimensions.crend(); ++dimension) {
        quint64 const steps = (*dimension)->stepsCount();
        // A steps count of 0 makes the total 0, and the digit is then 0 instead of a division by
        // zero.
        total = steps ? total / steps : 0;
        quint64 const digit = total ? rest / total : 0;
        rest -= digit * total;
        // The choice is a clone, because the dimensions belong to the block and their values must
        // not change with each decoded code.
        QsProductCustomizationPtr choice = (*dimension)->clone();
        choice->setValue(quint32(digit));
        // The block's dimensions may have no recipe, so the current one is set here to let
        // isApplicable ask it about cup errors.
        if (auto recipeChoice = choice.dynamicCast<QsRecipeCustomization>(); recipeChoice && recipe)
            recipeChoice->setRecipe(recipe);
        choices.insert(choice);
    }
    return choices;
}

bool QuickSelectionManager::isBeverageActive(int productId) const { return findActiveOffset(productId) != nullptr; }

QuickSelectionProduct *QuickSelectionManager::findActiveOffset(int productId) const
{
    // The blocks of one product lie next to each other in the container, so the walk starts at the
    // first and ends where the key changes.
    for (auto block = m_blocks.constFind(productId); block != m_blocks.cend() && block.key() == productId; ++block) {
        if (block.value()->isActive())
            return block.value();
    }
    return nullptr;
}

QuickSelectionProduct *QuickSelectionManager::findOffsetToReuse(Beverage const *beverage) const
{
    if (!beverage)
        return nullptr;
    int const productId = beverage->dbId();
    for (auto block = m_blocks.constFind(productId); block != m_blocks.cend() && block.key() == productId; ++block) {
        // Active and inactive blocks both qualify. When a beverage returns to an earlier
        // structure, it gets its former codes back and uses no new ones.
        if (block.value()->areCustomizationsEqual(beverage))
            return block.value();
    }
    return nullptr;
}

bool QuickSelectionManager::activeOffsetMatchCustomizations(int productId, CustomizationSet const &customizations) const
{
    QuickSelectionProduct const *block = findActiveOffset(productId);
    return block && QsProductCustomization::equal(block->customizations(), customizations);
}

bool QuickSelectionManager::anyProductCodeChanged(QList<QuickSelectionProduct *> const &blocks)
{
    // The blocks are looked at in their new state: an inactive one means that codes valid until
    // now have stopped working. Blocks that were only reactivated do not count, so they leave the
    // modification date as it is.
    return std::any_of(
        blocks.cbegin(), blocks.cend(), [](QuickSelectionProduct const *block) { return block && !block->isActive(); });
}

void QuickSelectionManager::selectProduct(int productId, bool select)
{
    QSBeverage *qsBeverage = entry(productId);
    if (!qsBeverage) {
        printAssertMsg("qsBeverage",
            QStringLiteral("Tried to select product id=%1 that was not present in m_beverages list!").arg(productId),
            __FILE__, __LINE__);
        return;
    }
    if (qsBeverage->newActive() == select)
        return;
    // Only the mark changes here; blocks and store follow in save. Until then the used codes are
    // an estimate of what saving will need.
    qsBeverage->setNewActive(select);
    Beverage const *beverage = qsBeverage->beverage();
    // A matching block will be reused, so the mark neither adds codes nor frees any.
    if (findOffsetToReuse(beverage))
        return;
    quint64 const combinations = QsProductCustomization::combinationsNumber(beverage);
    qint64 const change = qint64(qMin(combinations, quint64(std::numeric_limits<int>::max())));
    // The sum runs on the exact count, so that marking and unmarking cancel out even at the int
    // limit. From 2147483640, adding 100 shows 2147483647 but keeps 2147483740, and taking 100
    // away returns to 2147483640.
    qint64 const exact = m_exactUsedCodes + (select ? change : -change);
    setUsedCodes(clampedToInt(exact));
    // Assigned last, because setUsedCodes has just overwritten it with the clamped count.
    m_exactUsedCodes = exact;
}

void QuickSelectionManager::selectAllProducts(bool select)
{
    // The loop runs over a copy of the list, so it holds even if a slot called by the emitted
    // signals changes the member list.
    QList<QSBeverage *> const entries = m_selectableBeverages;
    for (QSBeverage const *qsBeverage : entries)
        selectProduct(qsBeverage->productId(), select);
}

bool QuickSelectionManager::save()
{
    QList<QSBeverage *> changed;
    for (QSBeverage *qsBeverage : qAsConst(m_selectableBeverages)) {
        if (qsBeverage->newActive() == qsBeverage->active())
            continue;
        // updateOffsets reads active() to choose between dropping and giving a block, so the marks
        // are applied before it is called.
        qsBeverage->setActive(qsBeverage->newActive());
        changed.append(qsBeverage);
    }
    // This runs even when no mark changed, and on success it replaces the estimated used codes
    // with the first free offset.
    if (!updateOffsets(changed, [](QSBeverage const *qsBeverage) { return !qsBeverage->active(); })) {
        // The marks stay pending, as they were before saving.
        for (QSBeverage *qsBeverage : qAsConst(changed))
            qsBeverage->setActive(!qsBeverage->newActive());
        return false;
    }
    return true;
}

bool QuickSelectionManager::regenerateAllCodes()
{
    int const previousFirstFree = m_firstFreeOffset;
    QDateTime const previousDate = m_offsetsModificationDate;
    // This copies the pointers, not the blocks. The old blocks stay alive until the new ones are
    // stored, so that they can be put back.
    Blocks const previousBlocks = m_blocks;
    m_blocks.clear();
    m_firstFreeOffset = 0;
    QList<QuickSelectionProduct *> created;
    for (QSBeverage const *qsBeverage : qAsConst(m_selectableBeverages)) {
        // Offsets follow the order of the list, starting at 0: beverages with 12 and 6
        // combinations get offsets 0 and 12, and the first free offset becomes 18.
        if (qsBeverage->active() && qsBeverage->beverage())
            created.append(allocateBlock(qsBeverage->beverage()));
    }
    auto giveBack = [&] {
        // Here m_blocks holds only the newly allocated blocks, so clearing it deletes those and
        // leaves the previous ones alone.
        clearBlocks();
        m_blocks = previousBlocks;
        m_firstFreeOffset = previousFirstFree;
        m_offsetsModificationDate = previousDate;
    };
    if (m_pLoader) {
        if (!saveOffsetsModificationDate()) {
            giveBack();
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": the codes were not regenerated, the modification date was refused";
            return false;
        }
        if (!m_pLoader->saveFirstFreeQSOffset(settingsId(), m_firstFreeOffset)) {
            putBackStored(previousDate, true, previousFirstFree, false);
            giveBack();
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": the codes were not regenerated, the first free offset was refused";
            return false;
        }
        // The stored blocks are cleared only after the date and the offset were accepted; a
        // refusal before this point leaves them untouched in the store.
        m_pLoader->clearOffsets();
        if (!m_pLoader->saveOffsetModification(created, {})) {
            // The old blocks go back in the order they were stored (the most recent of a product last), inactive
            // ones with their state.
            QList<QuickSelectionProduct *> previous = previousBlocks.values();
            std::reverse(previous.begin(), previous.end());
            if (!m_pLoader->saveOffsetModification(previous, previous))
                LogFormatter(LogLevel::Error).log(Log::Configuration)
                    << Q_FUNC_INFO << ": the previous blocks could not be stored again";
            putBackStored(previousDate, true, previousFirstFree, true);
            giveBack();
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": the codes were not regenerated, the new blocks were refused";
            return false;
        }
    }
    // Only now are the old blocks no longer needed for giving back.
    qDeleteAll(previousBlocks);
    setUsedCodes(m_firstFreeOffset);
    return true;
}

bool QuickSelectionManager::processModifiedBeverage(Beverage *beverage)
{
    if (!beverage)
        return true;
    QSBeverage *qsBeverage = entry(beverage->dbId());
    if (!qsBeverage || !qsBeverage->active())
        return true;
    // With the same structure the existing codes keep their meaning. The entry is left as it is
    // and keeps referring to its present beverage.
    if (activeOffsetMatchCustomizations(
            beverage->dbId(), QsProductCustomization::customizationsFromProduct(beverage, beverage->recipe())))
        return true;
    // The limit is tested before anything is altered, so the exception leaves entry, blocks and
    // store as they were.
    if (isCodesLimitExceededWith({ beverage }))
        throw CodesLimitReachedException();
    Beverage *previous = qsBeverage->beverage();
    // The entry must refer to the new beverage first, because updateOffsets measures the one the
    // entry holds.
    qsBeverage->setBeverage(beverage);
    if (!updateOffsets({ qsBeverage }, [](QSBeverage const *entry) { return entry->active(); })) {
        qsBeverage->setBeverage(previous);
        return false;
    }
    // Only a copy whose parent is the entry belongs to it; other beverages are owned elsewhere and
    // must not be deleted here.
    bool const ownCopy = previous && previous->parent() == qsBeverage && previous != beverage;
    if (m_pPendingChange) {
        m_pPendingChange->beverages.append({ qsBeverage, previous });
        // During a pending change the old copy has to stay alive, since finishChange may set it
        // again.
        if (ownCopy)
            m_pPendingChange->released.append(previous);
        return true;
    }
    // A copy made for the entry is released, as referTo does.
    if (ownCopy)
        previous->deleteLater();
    return true;
}

bool QuickSelectionManager::processModifiedRecipe(Recipe *recipe)
{
    if (!recipe)
        return true;
    QList<QSBeverage *> kept;
    quint64 total = 0;
    for (QSBeverage *qsBeverage : entriesUsingRecipe(recipe)) {
        if (!qsBeverage->active())
            continue;
        kept.append(qsBeverage);
        if (!findActiveOffset(qsBeverage->productId()))
            printAssertMsg("activeOffset",
                "The QSBeverage was active, so it must have exactly one active offset with customization", __FILE__,
                __LINE__);
        // The beverage is measured on a copy carrying the new recipe, so that the number of codes
        // is known before an entry changes.
        std::unique_ptr<Beverage> const measured = copyWithOwnRecipe(qsBeverage->beverage(), recipe);
        if (!measured) {
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": the codes of recipe" << recipe->dbId() << "were not updated";
            return false;
        }
        // Only structures without a block to reuse need new codes, so only they add to the total.
        if (!findOffsetToReuse(measured.get())) {
            if (__builtin_add_overflow(total, QsProductCustomization::combinationsNumber(measured.get()), &total))
                total = std::numeric_limits<quint64>::max();
        }
    }
    // Reaching the limit already counts as exceeding it: if the limit were 1000, 900 used codes
    // and 100 new ones would throw, and 99 new ones would pass. The total is cut to the int
    // maximum so that the sum cannot wrap.
    if (quint64(qMax(m_usedCodes, 0)) + qMin(total, quint64(std::numeric_limits<int>::max())) >= quint64(codesLimit()))
        throw CodesLimitReachedException();
    // The entries' own recipes as they were, to be given back when the store is refused. Every copy is of the
    // same recipe, which copied into the measured beverages above.
    QList<QPair<Recipe *, std::shared_ptr<Recipe>>> previousRecipes;
    if (!copyIntoOwnRecipes(kept, recipe, false, Q_FUNC_INFO, &previousRecipes))
        return false;
    if (!updateOffsets(kept, [](QSBeverage const *entry) { return entry->active(); })) {
        giveBackRecipes(previousRecipes);
        return false;
    }
    // The saved recipes join the pending change only after the store accepted the blocks; on
    // refusal they have already been given back.
    if (m_pPendingChange)
        m_pPendingChange->recipes += previousRecipes;
    return true;
}

void QuickSelectionManager::processDeletedProduct(int productId)
{
    QList<QSBeverage *> removed;
    for (QSBeverage *qsBeverage : qAsConst(m_selectableBeverages)) {
        if (qsBeverage->productId() == productId)
            removed.append(qsBeverage);
    }
    if (removed.size() != 1)
        printAssertMsg("removed == 1", "There should be precisely single beverage to remove", __FILE__, __LINE__);
    for (QSBeverage *qsBeverage : qAsConst(removed)) {
        m_selectableBeverages.removeAll(qsBeverage);
        qsBeverage->deleteLater();
    }
    // The pointers are collected first, because remove drops them from the container without
    // deleting the blocks.
    QList<QuickSelectionProduct *> const blocks = m_blocks.values(productId);
    m_blocks.remove(productId);
    // The pending change must let go of the blocks before they are deleted, or finishChange would
    // work on freed memory. The first free offset stays, so the range of the deleted product is
    // not allocated anew.
    forgetPendingBlocks(blocks);
    qDeleteAll(blocks);
    emit selectableBeveragesChanged();
}

bool QuickSelectionManager::isCodesLimitExceededWith(QList<Beverage *> const &beverages) const
{
    quint64 sum = 0;
    quint64 const used = quint64(qMax(m_usedCodes, 0));
    for (Beverage const *beverage : beverages) {
        if (!beverage)
            continue;
        // A beverage that keeps its active block or can take back an earlier one needs no new
        // codes.
        if (activeOffsetMatchCustomizations(
                beverage->dbId(), QsProductCustomization::customizationsFromProduct(beverage, beverage->recipe()))
            || findOffsetToReuse(beverage))
            continue;
        // The sum grows over the whole list, so beverages that would fit one by one can still
        // exceed the limit together.
        if (__builtin_add_overflow(sum, QsProductCustomization::combinationsNumber(beverage), &sum)
            || used + qMin(sum, quint64(std::numeric_limits<int>::max())) >= quint64(codesLimit()))
            return true;
    }
    return false;
}

bool QuickSelectionManager::isCodesLimitExceededWithRemovedUpselling(AbstractUpsellingItem *item)
{
    std::vector<std::unique_ptr<Beverage>> copies;
    QList<Beverage *> measured;
    for (QSBeverage const *qsBeverage : entriesHoldingUpselling(item)) {
        if (!qsBeverage->active())
            continue;
        // The vector owns the copies while the list holds plain pointers to them, so both have to
        // last until the check below is done.
        copies.push_back(copyWithOwnRecipe(qsBeverage->beverage(), nullptr));
        // A beverage that cannot be measured counts as too many codes: the removal is not allowed.
        if (!copies.back())
            return true;
        copies.back()->deleteUpsellingItem(item);
        measured.append(copies.back().get());
    }
    return isCodesLimitExceededWith(measured);
}

bool QuickSelectionManager::disableBeverage(Beverage *beverage)
{
    if (!beverage)
        return true;
    // The entry takes over the given beverage first, so that selectProduct looks for a matching
    // block with its current structure.
    updateQSBeveragesWithBeverage(beverage);
    QSBeverage const *disabled = entry(beverage->dbId());
    bool const wasMarked = disabled && disabled->newActive();
    selectProduct(beverage->dbId(), false);
    // This stores every pending mark, not only the one of this beverage.
    if (save())
        return true;
    // Refused (and logged): the entry keeps its mark and the used codes their count.
    if (disabled)
        selectProduct(beverage->dbId(), wasMarked);
    return false;
}

bool QuickSelectionManager::disableProductsUsingRecipe(Recipe *recipe)
{
    if (!recipe)
        return true;
    struct Previous
    {
        QSBeverage *entry;
        bool active;
        bool newActive;
    };
    QList<QSBeverage *> const entries = entriesUsingRecipe(recipe);
    // The entries' recipes take the new one before anything is stored: a refused copy leaves everything as it
    // was, and a refused store gives the recipes back. An own recipe without steps only takes the new one.
    QList<QPair<Recipe *, std::shared_ptr<Recipe>>> previousRecipes;
    if (!copyIntoOwnRecipes(entries, recipe, true, Q_FUNC_INFO, &previousRecipes))
        return false;
    QList<Previous> previous;
    QList<QuickSelectionProduct *> deactivated;
    for (QSBeverage *qsBeverage : entries) {
        // Both marks are kept, since they can differ while a selection is not yet saved, and a
        // refusal has to restore each of them.
        previous.append({ qsBeverage, qsBeverage->active(), qsBeverage->newActive() });
        qsBeverage->setActive(false);
        qsBeverage->setNewActive(false);
        if (QuickSelectionProduct *block = findActiveOffset(qsBeverage->productId())) {
            block->setActive(false);
            deactivated.append(block);
        }
    }
    // No block is created, so the present first free offset is passed as the previous one and is
    // not written. The date is stored in any case, even when no block was deactivated.
    if (!storeChange({}, deactivated, m_firstFreeOffset, true)) {
        for (QuickSelectionProduct *block : qAsConst(deactivated))
            block->setActive(true);
        for (Previous const &entry : qAsConst(previous)) {
            entry.entry->setActive(entry.active);
            entry.entry->setNewActive(entry.newActive);
        }
        giveBackRecipes(previousRecipes);
        return false;
    }
    return true;
}

bool QuickSelectionManager::disableProductsUsingUpselling(AbstractUpsellingItem *item)
{
    for (QSBeverage const *qsBeverage : entriesHoldingUpselling(item))
        selectProduct(qsBeverage->productId(), false);
    // All entries are marked first and stored together, so the result applies to the whole group.
    return save();
}

void QuickSelectionManager::updateQSBeveragesWithBeverage(Beverage *beverage)
{
    if (!beverage)
        return;
    if (QSBeverage *qsBeverage = entry(beverage->dbId()))
        referTo(qsBeverage, beverage);
}

void QuickSelectionManager::updateQSBeveragesWithRecipe(Recipe *recipe)
{
    if (!recipe)
        return;
    for (QSBeverage *qsBeverage : entriesUsingRecipe(recipe)) {
        Recipe *own = qsBeverage->beverage()->recipe();
        // A recipe without steps copies nothing, which is expected and not logged. After a failed
        // copy the loop still goes on with the remaining entries.
        if (own && own != recipe && !own->copy(recipe, true) && !recipe->sequence().isEmpty())
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": recipe" << recipe->dbId() << "could not be copied to beverage"
                << qsBeverage->productId();
    }
}

void QuickSelectionManager::updateQSBeveragesWithRemovedUpselling(AbstractUpsellingItem *item)
{
    for (QSBeverage *qsBeverage : entriesHoldingUpselling(item)) {
        std::unique_ptr<Beverage> copy = copyWithOwnRecipe(qsBeverage->beverage(), nullptr);
        // Already logged: the entry keeps the beverage it has.
        if (!copy)
            continue;
        // The item is taken out of a copy, so the beverage the entry referred to until now keeps
        // its layout.
        copy->deleteUpsellingItem(item);
        // The entry keeps its copy as long as it refers to it.
        copy->setParent(qsBeverage);
        referTo(qsBeverage, copy.release());
    }
}

bool QuickSelectionManager::saveOffsetsModificationDate()
{
    QDateTime const now = LocalClock::now();
    if (!m_pLoader || !m_pLoader->saveOffsetsModificationDate(settingsId(), now)) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration)
            << Q_FUNC_INFO << ": the offsets modification date was not stored, it stays"
            << m_offsetsModificationDate.toString(Qt::ISODate);
        return false;
    }
    // The date in memory follows only after the store took it, so a refusal leaves both at the
    // previous one.
    m_offsetsModificationDate = now;
    return true;
}

void QuickSelectionManager::beginChange()
{
    // Calls may be nested. Only the outermost one takes the snapshot, so an inner change becomes
    // part of the outer one.
    if (m_changeDepth++ > 0)
        return;
    m_pPendingChange = std::make_unique<PendingChange>();
    m_pPendingChange->firstFreeOffset = m_firstFreeOffset;
    m_pPendingChange->usedCodes = m_usedCodes;
    m_pPendingChange->exactUsedCodes = m_exactUsedCodes;
    m_pPendingChange->modificationDate = m_offsetsModificationDate;
}

void QuickSelectionManager::finishChange(bool kept)
{
    // Only the call matching the outermost beginChange goes on, and its argument decides for the
    // whole change. A call without a beginChange does nothing.
    if (m_changeDepth == 0 || --m_changeDepth > 0)
        return;
    // Moving the record out ends the pending state, so nothing done below is recorded again. Only
    // memory is given back here; the loader is not called.
    std::unique_ptr<PendingChange> const change = std::move(m_pPendingChange);
    if (kept) {
        for (Beverage *copy : qAsConst(change->released))
            copy->deleteLater();
        return;
    }
    // Given back in the reverse order of the changes, so that each value ends as it was before the first one.
    giveBackRecipes(change->recipes);
    for (int index = change->beverages.size() - 1; index >= 0; --index)
        change->beverages.at(index).first->setBeverage(change->beverages.at(index).second);
    // A block turned off and then on again was noted as active, then as inactive. Read backwards,
    // the last value set is the first one noted: active.
    for (int index = change->states.size() - 1; index >= 0; --index)
        change->states.at(index).first->setActive(change->states.at(index).second);
    // Created blocks go after the states, because a later step may have noted the state of a block
    // created earlier in the same change.
    for (QuickSelectionProduct *block : qAsConst(change->created)) {
        m_blocks.remove(block->productId(), block);
        delete block;
    }
    m_firstFreeOffset = change->firstFreeOffset;
    m_offsetsModificationDate = change->modificationDate;
    setUsedCodes(change->usedCodes);
    // Set after setUsedCodes, which would otherwise leave the clamped count in its place.
    m_exactUsedCodes = change->exactUsedCodes;
}

QSBeverage *QuickSelectionManager::entry(int productId) const
{
    for (QSBeverage *qsBeverage : m_selectableBeverages) {
        if (qsBeverage->productId() == productId)
            return qsBeverage;
    }
    return nullptr;
}

QList<QSBeverage *> QuickSelectionManager::entriesUsingRecipe(Recipe const *recipe) const
{
    QList<QSBeverage *> entries;
    for (QSBeverage *qsBeverage : m_selectableBeverages) {
        Beverage const *beverage = qsBeverage->beverage();
        if (beverage && beverage->usesRecipe(recipe))
            entries.append(qsBeverage);
    }
    return entries;
}

QList<QSBeverage *> QuickSelectionManager::entriesHoldingUpselling(AbstractUpsellingItem const *item) const
{
    QList<QSBeverage *> entries;
    for (QSBeverage *qsBeverage : m_selectableBeverages) {
        if (holdsUpselling(qsBeverage->beverage(), item))
            entries.append(qsBeverage);
    }
    return entries;
}

bool QuickSelectionManager::updateOffsets(QList<QSBeverage *> const &entries, LosesActiveBlock const &losesActiveBlock)
{
    int const previousFirstFree = m_firstFreeOffset;
    QList<QuickSelectionProduct *> created;
    QList<QuickSelectionProduct *> modified;
    QList<bool> previousStates;
    auto noteModified = [&modified, &previousStates](QuickSelectionProduct *block) {
        // Only the first state of a block is noted. An entry may turn its block off and take the
        // same one back, and undoing must lead to the state before both steps.
        if (modified.contains(block))
            return;
        modified.append(block);
        previousStates.append(block->isActive());
    };
    for (QSBeverage const *qsBeverage : entries) {
        // The old block is turned off before a new one is sought, so that a product does not end
        // up with two active blocks. If the structure has not changed, the search finds the same
        // block and turns it on again.
        if (losesActiveBlock(qsBeverage)) {
            if (QuickSelectionProduct *block = findActiveOffset(qsBeverage->productId())) {
                noteModified(block);
                block->setActive(false);
            }
        }
        if (!qsBeverage->active() || !qsBeverage->beverage())
            continue;
        if (QuickSelectionProduct *block = findOffsetToReuse(qsBeverage->beverage())) {
            noteModified(block);
            block->setActive(true);
        } else {
            created.append(allocateBlock(qsBeverage->beverage()));
        }
    }
    // The first free offset has already moved with the allocations; storeChange compares it with
    // the previous one to see whether it must be written.
    if (!storeChange(created, modified, previousFirstFree)) {
        for (QuickSelectionProduct *block : qAsConst(created)) {
            m_blocks.remove(block->productId(), block);
            delete block;
        }
        for (int index = 0; index < modified.size(); ++index)
            modified.at(index)->setActive(previousStates.at(index));
        m_firstFreeOffset = previousFirstFree;
        return false;
    }
    if (m_pPendingChange) {
        m_pPendingChange->created += created;
        for (int index = 0; index < modified.size(); ++index)
            m_pPendingChange->states.append({ modified.at(index), previousStates.at(index) });
    }
    // Once stored, the used codes are counted from the first free offset, which replaces the
    // estimate made while marking.
    setUsedCodes(m_firstFreeOffset);
    return true;
}

bool QuickSelectionManager::storeChange(QList<QuickSelectionProduct *> const &created,
    QList<QuickSelectionProduct *> const &modified, int previousFirstFreeOffset, bool dated)
{
    // Without a loader only the memory changes.
    if (!m_pLoader)
        return true;
    QDateTime const previousDate = m_offsetsModificationDate;
    // New blocks alone do not change the date; a deactivated block does, or a caller that asks for
    // it.
    bool const dateChanges = dated || anyProductCodeChanged(modified);
    if (dateChanges && !saveOffsetsModificationDate()) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": the blocks were not stored, the modification date was refused";
        return false;
    }
    bool const offsetMoves = m_firstFreeOffset != previousFirstFreeOffset;
    if (offsetMoves && !m_pLoader->saveFirstFreeQSOffset(settingsId(), m_firstFreeOffset)) {
        // The date was already written and goes back. The offset was refused, so it has nothing to
        // put back.
        putBackStored(previousDate, dateChanges, previousFirstFreeOffset, false);
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": the blocks were not stored, the first free offset" << m_firstFreeOffset
            << "was refused";
        return false;
    }
    if (!m_pLoader->saveOffsetModification(created, modified)) {
        // The blocks come last, so at this point both earlier values may have been written, and
        // each goes back only if it was.
        putBackStored(previousDate, dateChanges, previousFirstFreeOffset, offsetMoves);
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << ": the blocks were refused";
        return false;
    }
    return true;
}

void QuickSelectionManager::putBackStored(
    QDateTime const &previousDate, bool dateStored, int previousFirstFreeOffset, bool offsetStored)
{
    if (dateStored) {
        // Memory gets the old date even if the store refuses it below; such a refusal is only
        // logged. The loader is used without a check, so callers must have one.
        m_offsetsModificationDate = previousDate;
        if (!m_pLoader->saveOffsetsModificationDate(settingsId(), previousDate))
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << Q_FUNC_INFO << ": the previous modification date could not be stored again";
    }
    if (offsetStored && !m_pLoader->saveFirstFreeQSOffset(settingsId(), previousFirstFreeOffset))
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": the previous first free offset could not be stored again";
}

QuickSelectionProduct *QuickSelectionManager::allocateBlock(Beverage const *beverage)
{
    // With the first free offset at 100 and 12 combinations, the block starts at 100 and the next
    // one at 112. The beverage must not be null. The block is in m_blocks at once, so a caller
    // whose store is refused has to remove and delete it.
    auto *block = new QuickSelectionProduct(beverage->dbId(), m_firstFreeOffset, true, beverage);
    m_blocks.insert(block->productId(), block);
    m_firstFreeOffset = advanced(m_firstFreeOffset, block->combinationsNumber());
    return block;
}

void QuickSelectionManager::referTo(QSBeverage *qsBeverage, Beverage *beverage)
{
    Beverage *previous = qsBeverage->beverage();
    // Without this return, an entry given the copy it already owns would delete it while still
    // referring to it.
    if (previous == beverage)
        return;
    qsBeverage->setBeverage(beverage);
    if (previous && previous->parent() == qsBeverage)
        previous->deleteLater();
}

void QuickSelectionManager::clearBlocks()
{
    // The pending change forgets the blocks while their pointers are still valid.
    forgetPendingBlocks(m_blocks.values());
    qDeleteAll(m_blocks);
    m_blocks.clear();
}

void QuickSelectionManager::forgetPendingBlocks(QList<QuickSelectionProduct *> const &blocks)
{
    if (!m_pPendingChange)
        return;
    for (QuickSelectionProduct *block : blocks) {
        m_pPendingChange->created.removeAll(block);
        QList<QPair<QuickSelectionProduct *, bool>> &states = m_pPendingChange->states;
        // Walking backwards keeps the remaining indexes right after a removal, and all notes of
        // the block are dropped, not only the first.
        for (int index = states.size() - 1; index >= 0; --index) {
            if (states.at(index).first == block)
                states.removeAt(index);
        }
    }
}

} // namespace quickselection
