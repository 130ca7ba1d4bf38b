// Snacks, and the planogram orders of snacks and coffee-to-go products.
#include "BeveragesEditor.h"

#include "Log.h"
#include "LogEventModule.h"
#include "LogFormatter.h"
#include "configuration/ConfigurationGroup.h"
#include "datamodels/ListModel.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/NutritionalInformation.h"
#include "product/Snack.h"
#include "translation/TranslationsManager.h"

#include <QSet>

#include <algorithm>
#include <memory>
#include <tuple>

// Passed to planogramOrderOf to sort the products that no displayed category places. The
// comparison uses QString's operator, which goes by character code and not by locale: "Zebra"
// comes before "apple".
bool snackNameLessThan(Snack const *first, Snack const *second)
{
    if (!first || !second)
        return false;
    return first->name() < second->name();
}

bool coffeeToGoNameLessThan(CoffeeToGoProduct const *first, CoffeeToGoProduct const *second)
{
    if (!first || !second)
        return false;
    return first->name() < second->name();
}

namespace {

// Collects the model's items in row order as typed pointers. The result holds no null, which the
// code that searches and sorts these lists relies on.
template <typename T> QList<T *> orderedModelItems(ListModel const *model)
{
    QList<T *> items;
    for (int row = 0; row < model->rowCount(); ++row) {
        // qobject_cast gives null for an empty row as well as for an item of another class, so
        // both are skipped.
        if (T *item = qobject_cast<T *>(model->at(row)))
            items.append(item);
    }
    return items;
}

// The displayed categories of the type place their products first, in category order, each id once; the others
// follow by name.
template <typename T>
QList<T *> planogramOrderOf(
    QList<Category *> const &categories, int type, QList<T *> remaining, bool (*lessThan)(T const *, T const *))
{
    // Example: the products 1 "D", 2 "C", 3 "B" and 4 "A" meet two displayed categories with the
    // ids 3, 1 and 3, 9. The first category places 3 and 1; in the second, 3 is already placed and
    // 9 matches no product. The rest is sorted by name, 4 before 2, so the result is 3, 1, 4, 2.
    QList<T *> ordered;
    QSet<int> placed;
    for (Category const *category : categories) {
        if (!category || !category->isDisplayed() || category->categoryType() != type)
            continue;
        for (int id : category->productsId()) {
            // A placed product has already left the remaining list. This check spares the search
            // and also keeps a second object with the same id out of the category part; it would
            // follow by name instead.
            if (placed.contains(id))
                continue;
            auto found = std::find_if(
                remaining.begin(), remaining.end(), [id](T const *product) { return product->dbId() == id; });
            if (found == remaining.end())
                continue;
            T *product = *found;
            // A side effect on the shared product object, not on a copy. The flag is only switched
            // on here; products that land in the part sorted by name keep the value they had.
            product->setIsDisplayed(true);
            ordered.append(product);
            placed.insert(id);
            // The list was taken by value, so the erasure leaves the caller's list complete and it
            // can be ordered again later. The iterator is invalid after this call, which is why
            // the product pointer is read before it.
            remaining.erase(found);
        }
    }
    std::sort(remaining.begin(), remaining.end(), lessThan);
    ordered.append(remaining);
    return ordered;
}

} // namespace

// Selection

bool BeveragesEditor::selectSnack(int index)
{
    int const count = m_snacksModel->rowCount();
    // Valid indexes run from 0 to count - 1; with an empty model every index is refused. A refused
    // index also clears the selection and notifies, so no earlier snack stays selected.
    if (index < 0 || index >= count) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "index" << index << "out of range. Min 0 Max" << count;
        m_selectedSnack = nullptr;
        emit selectedSnackChanged();
        return false;
    }
    m_selectedSnack = qobject_cast<Snack *>(m_snacksModel->at(index));
    if (m_selectedSnack)
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << m_selectedSnack->name();
    emit selectedSnackChanged();
    return true;
}

// Accepts null, which clears the selection. The snack is not looked up in the model.
bool BeveragesEditor::selectSnack(Snack *snack)
{
    m_selectedSnack = snack;
    emit selectedSnackChanged();
    return true;
}

// Creation and duplication

bool BeveragesEditor::addNewSnack()
{
    // The editor is the QObject parent and owns the snack. Both models are given the same object,
    // so an edit made through one concerns the other as well.
    auto *snack = new Snack(this);
    snack->setName(tr("New snack"));
    snack->setPlanogramId(-1);
    snack->setBarCode(QStringLiteral("0000000000000"));
    snack->setForceNewStatus(true);
    snack->setStatus(DatabaseObject::New);
    snack->setPrices(BeveragePrice());
    m_snacksModel->prependRow(snack);
    m_snackAndPromotionModel->prependRow(snack);
    m_snacksModel->invalidateProxies();
    m_snackAndPromotionModel->invalidateProxies();
    return true;
}

Snack *BeveragesEditor::duplicateSnack(Snack *snack)
{
    if (!snack)
        return nullptr;
    // The copy belongs to the editor through its parent; prepareCopy then gets it together with
    // the snack model.
    auto *copy = new Snack(snack, this);
    prepareCopy(copy, m_snacksModel);
    return copy;
}

bool BeveragesEditor::duplicateSelectedSnack()
{
    if (!m_selectedSnack)
        return false;
    Snack *copy = duplicateSnack(m_selectedSnack);
    if (!copy)
        return false;
    // The name is built from the translated name of the source: "Crackers" gives "Crackers copy"
    // when the suffix is not translated. The source has to be read before selectSnack replaces
    // m_selectedSnack with the copy.
    copy->setName(m_selectedSnack->translatedJustName() + QLatin1Char(' ') + tr("copy"));
    return selectSnack(copy);
}

// Saving and discarding

bool BeveragesEditor::saveSnack(Snack *snack)
{
    if (!snack) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor) << Q_FUNC_INFO << "can't save a NULL Snack";
        return false;
    }
    // The event line tells of a stored snack: after the write, or for a snack with nothing to write.
    auto logSaved = [snack] {
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote()
            << tr("Snack saved ") + snack->name();
    };
    if (snack->status() == DatabaseObject::NotModified) {
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "nothing to be saved for" << snack->name() << "satus =" << snack->readableStatus();
        logSaved();
        return true;
    }
    // Read before the write, because the status is set to NotModified further down and the
    // first-save steps depend on the old value.
    bool const wasNew = snack->status() == DatabaseObject::New;
    // The row and the translations are stored together.
    bool const own = openStore();
    // The translations are written only if the snack's row was, since && stops at the first
    // failure. The combined result goes to closeStore along with what openStore returned. On
    // failure the status is left alone, so a later save does not take the shortcut for unmodified
    // snacks.
    if (!closeStore(own, m_loader.saveSnack(snack) && saveTranslations())) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "failed to save" << snack->name();
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << snack->name() << "saved";
    if (wasNew) {
        snack->setForceNewStatus(false);
        snack->setIsAvailable(true);
    }
    snack->setStatus(DatabaseObject::NotModified);
    logSaved();
    m_snacksModel->invalidateProxies();
    return true;
}

bool BeveragesEditor::discardSnack(Snack *snack)
{
    if (!snack)
        return false;
    // A negative id marks a snack without a stored row, so no load is tried. The loaded object
    // only serves as the source of the values and is freed on return.
    std::unique_ptr<Snack> stored(snack->dbId() < 0 ? nullptr : m_loader.loadSnack(m_playlists, snack->dbId()));
    if (!stored) {
        m_selectedSnack = nullptr;
        emit selectedSnackChanged();
        return false;
    }
    // The stored values are written into the existing object, so pointers to it in the models and
    // in QML stay valid. Translations are discarded only for the selected snack and only with a
    // configuration at hand.
    bool const selected = snack == m_selectedSnack;
    if (selected && configuration())
        discardTranslations();
    std::ignore = snack->copy(stored.get()); // in memory; it fails only for a null source, checked above
    snack->setStatus(DatabaseObject::NotModified);
    if (selected) {
        // The selection is looked up again by database id; if the model has no such row, it
        // becomes null. The signal makes bound pages read the restored values.
        m_selectedSnack = qobject_cast<Snack *>(m_snacksModel->find(stored->dbId(), Product::DbIdRole));
        emit selectedSnackChanged();
    }
    return true;
}

// Duplicate checks: the edited snack is in the model itself.

bool BeveragesEditor::checkSnackDuplicateId(int id)
{
    QList<QObject *> const matches = m_snacksModel->findAll(id, Snack::PlanogramIdRole);
    if (matches.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Failed to check Id duplicate for product: " << id;
        return false;
    }
    // The edited snack finds itself, so one match means that the id is unique.
    if (matches.size() == 1)
        return false;
    if (matches.size() > 2) {
        LogFormatter(LogLevel::Info).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Two products S&F with same id " << id << "and different slave machine already present";
        return true;
    }
    // Two snacks may share a position when they stand in different slave machines.
    auto const *first = qobject_cast<Snack const *>(matches.at(0));
    auto const *second = qobject_cast<Snack const *>(matches.at(1));
    if (!first || !second || first->data(Snack::SlaveMachineNumberRole) != second->data(Snack::SlaveMachineNumberRole))
        return false;
    LogFormatter(LogLevel::Info).log(Log::BeveragesEditor) << Q_FUNC_INFO << "A products S&F with same Id " << id
                                                           << "and same selected machine slave machine already present";
    return true;
}

bool BeveragesEditor::checkSnackDuplicateCode(QString const &code)
{
    int const matches = m_snacksModel->findAll(code, Snack::CodeRole).size();
    if (matches == 0) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Failed to check Code duplicate for product: " << code;
        return false;
    }
    // The edited snack counts too: one match is only itself, two or more mean that another snack
    // uses the code.
    return matches > 1;
}

// Loading

void BeveragesEditor::loadSnacks(ProductElementList const &elements,
    QMap<int, NutritionalInformation *> const &informations, LinkRecipes const &links)
{
    QList<AbstractListItem *> rows;
    for (Snack *snack : m_loader.composeSnacks(m_playlists, elements, informations, links)) {
        // The composed snacks are handed to the editor, which deletes them as their parent.
        snack->setParent(this);
        snack->setIsDisplayed(isProductDisplayed(snack->dbId()));
        // Set after the other values, so the freshly loaded snack counts as unmodified whatever
        // the setters did, and saveSnack has nothing to write for it.
        snack->setStatus(DatabaseObject::NotModified);
        rows.append(snack);
    }
    m_snacksModel->appendRows(rows);
    emit categoriesChanged();
    orderSnacks();
}

// Planogram orders

void BeveragesEditor::orderSnacks()
{
    // Takes a new list from the model, which is needed when rows have changed.
    // orderDisplayedSnacks alone reuses the last list and is enough when only the categories have.
    m_orderedSnacks = orderedModelItems<Snack>(m_snacksModel);
    orderDisplayedSnacks();
}

void BeveragesEditor::orderDisplayedSnacks()
{
    m_orderedAvailableSnacks
        = planogramOrderOf<Snack>(m_categories, Category::ColdProductType, m_orderedSnacks, &snackNameLessThan);
    emit orderedAvailableSnacksChanged();
}

void BeveragesEditor::orderCoffeeToGoProducts()
{
    // The same two stages as for the snacks: the list from the model first, then the planogram
    // order, which can be redone alone after a change of categories.
    m_orderedCoffeeToGo = orderedModelItems<CoffeeToGoProduct>(m_coffeeToGoModel);
    orderDisplayedCoffeeToGo();
}

void BeveragesEditor::orderDisplayedCoffeeToGo()
{
    m_orderedAvailableCoffeeToGo = planogramOrderOf<CoffeeToGoProduct>(
        m_categories, Category::CoffeeToGoType, m_orderedCoffeeToGo, &coffeeToGoNameLessThan);
    emit orderedAvailableCoffeeToGoChanged();
}
