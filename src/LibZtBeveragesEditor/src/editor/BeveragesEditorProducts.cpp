// Selecting, creating, duplicating, saving and discarding the catalogue's products.
#include "BeveragesEditor.h"

#include "Log.h"
#include "LogEventModule.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/GeneralSettings.h"
#include "datamodels/ListModel.h"
#include "guienvironment/GuiEnvironment.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CTGUpsellingItem.h"
#include "product/CanisterProduct.h"
#include "product/CanisterProductManager.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/PromotionManager.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "product/SyrupUpsellingItem.h"
#include "quickselection/CodesLimitReachedException.h"
#include "quickselection/QSBeverage.h"
#include "quickselection/QuickSelectionManager.h"
#include "settings/GuiSettings.h"
#include "translation/TranslationsManager.h"

#include <memory>
#include <tuple>

namespace {

// Text and name are joined without a separator, so a gap between them has to be part of the text
// passed in; noquote() keeps the quotation marks off the string.
void logEvent(QString const &text, QString const &name)
{
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote() << text + name;
}

// Selects the row of the model when it is in range; otherwise logs the range and clears the selection.
template <typename T> T *itemAtRow(ListModel const *model, int row, char const *signature, bool logName = true)
{
    // A null model counts as having no rows, so each row is out of range for it. With five rows, 0
    // to 4 are valid.
    int const count = model ? model->rowCount() : 0;
    if (row < 0 || row >= count) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << signature << "index" << row << "out of range. Min 0 Max" << count;
        return nullptr;
    }
    // An object of another class gives null, which the caller can't tell from a row out of range,
    // except that only the latter is logged.
    T *item = qobject_cast<T *>(model->at(row));
    if (item && logName)
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << signature << item->name();
    return item;
}

// An unchanged object is not written; the debug line names its status.
bool nothingToSave(ProductListItem const *item, char const *signature)
{
    // True means that the caller can report success without a write; the save methods then still
    // log their event.
    if (item->status() != DatabaseObject::NotModified)
        return false;
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
        << signature << "nothing to be saved for" << item->name() << "satus =" << item->readableStatus();
    return true;
}

} // namespace

// Selection

bool BeveragesEditor::selectBeverage(int row)
{
    // The selection by pointer runs first, even with null, so a bad row clears the selection and
    // emits the signal. That call returns true, which leaves the second operand to report whether
    // the row gave a beverage.
    Beverage *beverage = itemAtRow<Beverage>(m_beveragesModel, row, Q_FUNC_INFO);
    return selectBeverage(beverage) && beverage;
}

bool BeveragesEditor::selectCoffeeToGo(int row)
{
    CoffeeToGoProduct *product = itemAtRow<CoffeeToGoProduct>(m_coffeeToGoModel, row, Q_FUNC_INFO);
    return selectCoffeeToGo(product) && product;
}

bool BeveragesEditor::selectSpecialProduct(int row)
{
    SpecialProduct *product = itemAtRow<SpecialProduct>(m_specialProductsModel, row, Q_FUNC_INFO);
    return selectSpecialProduct(product) && product;
}

bool BeveragesEditor::selectPromotion(int row)
{
    // The rows are those of the promotion manager's model, and the manager also holds the
    // selection.
    Promotion *promotion = itemAtRow<Promotion>(m_promotionManager->promotionsModel(), row, Q_FUNC_INFO);
    return selectPromotion(promotion) && promotion;
}

bool BeveragesEditor::selectUpselling(int row)
{
    // This overload needs no second test, because selectUpselling() already returns whether the
    // item is non-null. The name is not logged for these items.
    return selectUpselling(itemAtRow<AbstractUpsellingItem>(m_upsellingModel, row, Q_FUNC_INFO, false));
}

bool BeveragesEditor::selectCanisterProduct(int row)
{
    CanisterProduct *product
        = itemAtRow<CanisterProduct>(m_canisterProductManager->canisterProducts(), row, Q_FUNC_INFO);
    // As with the other rows, a failed look-up still clears the manager's selection before false
    // is returned.
    return selectCanisterProduct(product) && product;
}

// Null is a valid argument and clears the selection. The signal is emitted on each call, also when
// the same beverage is selected again, and the result is true in both cases.
bool BeveragesEditor::selectBeverage(Beverage *beverage)
{
    m_selectedBeverage = beverage;
    emit selectedBeverageChanged();
    return true;
}

bool BeveragesEditor::selectCoffeeToGo(CoffeeToGoProduct *product)
{
    m_selectedCoffeeToGo = product;
    emit selectedCoffeeToGoChanged();
    return true;
}

bool BeveragesEditor::selectSpecialProduct(SpecialProduct *product)
{
    m_selectedSpecialProduct = product;
    emit selectedSpecialProductChanged();
    return true;
}

bool BeveragesEditor::selectPromotion(Promotion *promotion)
{
    // The editor keeps no pointer of its own for promotions. It sets the manager's selection
    // first, so that a slot reading it on the signal sees the new one.
    m_promotionManager->setSelectedPromotion(promotion);
    emit selectedPromotionChanged();
    return true;
}

bool BeveragesEditor::selectUpselling(AbstractUpsellingItem *item)
{
    m_selectedUpselling = item;
    emit selectedUpsellingChanged();
    // Unlike the neighbouring overloads, this one returns false for null, although the selection
    // has been cleared and announced.
    return item;
}

bool BeveragesEditor::selectCanisterProduct(CanisterProduct *product)
{
    // The selected canister product is held by its manager too; the editor adds only the signal.
    m_canisterProductManager->setSelectedCanisterProduct(product);
    emit selectedCanisterProductChanged();
    return true;
}

bool BeveragesEditor::selectProduct(Product *product)
{
    // Null is mapped to AnyType and so reaches the default branch, which leaves each selection
    // untouched. The static casts rely on productType() matching the object's real class.
    switch (product ? product->productType() : Product::AnyType) {
    case Product::BeverageType:
        return selectBeverage(static_cast<Beverage *>(product));
    case Product::SnackType:
        // Snacks are assigned right here rather than through an overload; the checked cast leaves
        // the selection null if the object is no Snack.
        m_selectedSnack = qobject_cast<Snack *>(product);
        emit selectedSnackChanged();
        return true;
    case Product::SpecialType:
        return selectSpecialProduct(static_cast<SpecialProduct *>(product));
    case Product::PromotionType:
        return selectPromotion(static_cast<Promotion *>(product));
    case Product::CoffeeToGoType:
        return selectCoffeeToGo(static_cast<CoffeeToGoProduct *>(product));
    case Product::UpsellingType:
        return selectUpselling(static_cast<AbstractUpsellingItem *>(product));
    default:
        LogFormatter(LogLevel::Info).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Can't select product of type " << (product ? product->productType() : -1);
        return false;
    }
}

// Creation

bool BeveragesEditor::addNewBeverage()
{
    auto *beverage = new Beverage(this);
    beverage->setName(tr("New beverage"));
    // The stop feature is switched on only when the GUI settings exist and ask for it; otherwise
    // the beverage keeps its default.
    if (GuiSettings *settings = guiSettings(); settings && settings->hasBeverageStopFeatureByDefault())
        beverage->setHasStopFeature(true);
    beverage->setPrices(BeveragePrice());
    // The first recipe in the model serves as the starting one. With an empty model the beverage
    // is left without a recipe being set.
    if (m_recipesModel->rowCount() > 0)
        beverage->setRecipe(qobject_cast<Recipe *>(m_recipesModel->at(0)));
    // The marker keeps the status at New until the first successful save clears it. Creation sets
    // both but writes nothing to the store; that is left to saveBeverage().
    beverage->setForceNewStatus(true);
    beverage->setStatus(DatabaseObject::New);
    m_beveragesModel->prependRow(beverage);
    // The proxies on top of the model are refreshed after the insertion, so that sorted or
    // filtered views take the new row into account.
    m_beveragesModel->invalidateProxies();
    return true;
}

bool BeveragesEditor::addNewCoffeeToGo()
{
    auto *product = new CoffeeToGoProduct(this);
    product->setName(tr("New CoffeeToGo"));
    product->setPlanogramId(-1);
    product->setBarCode(QStringLiteral("0000000000000"));
    product->setIsLid(false);
    product->setSettlingTime(25);
    product->setPrices(BeveragePrice());
    product->setForceNewStatus(true);
    product->setStatus(DatabaseObject::New);
    m_coffeeToGoModel->prependRow(product);
    // The same object goes into two models, its own list and the one shared with promotions, and
    // both need their proxies refreshed. With one left out, the views would disagree about the
    // product.
    m_coffeeToGoAndPromotionModel->prependRow(product);
    m_coffeeToGoModel->invalidateProxies();
    m_coffeeToGoAndPromotionModel->invalidateProxies();
    return true;
}

bool BeveragesEditor::addNewSpecialProduct()
{
    auto *product = new SpecialProduct(this);
    product->setName(tr("Only Cup"));
    product->setPrices(BeveragePrice());
    // Same state as the other new products: marked as new, in memory only, until
    // saveSpecialProduct() writes it.
    product->setForceNewStatus(true);
    product->setStatus(DatabaseObject::New);
    m_specialProductsModel->prependRow(product);
    m_specialProductsModel->invalidateProxies();
    return true;
}

bool BeveragesEditor::addNewPromotion() { return m_promotionManager->addNewPromotion(); }

bool BeveragesEditor::addNewCanisterProduct() { return m_canisterProductManager->addNewCanisterProduct(); }

AbstractUpsellingItem *BeveragesEditor::createCTGUpsellingProduct() { return new CTGUpsellingItem(this); }

AbstractUpsellingItem *BeveragesEditor::createSyrupUpsellingProduct() { return new SyrupUpsellingItem(this); }

bool BeveragesEditor::addnewUpsellingProduct(int type)
{
    AbstractUpsellingItem *item = nullptr;
    // This type is not a Product type: 0 stands for the CTG item and 1 for the syrup item. Other
    // values are refused before an object is created.
    if (type == 0)
        item = createCTGUpsellingProduct();
    else if (type == 1)
        item = createSyrupUpsellingProduct();
    else {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "New upselling item has no concrete type: " << type;
        return false;
    }
    item->setName(tr("New upselling"));
    item->setForceNewStatus(true);
    item->setStatus(DatabaseObject::New);
    // The item enters the model only with name and status set, so a view reading the new row finds
    // it complete.
    m_upsellingModel->prependRow(item);
    m_upsellingModel->invalidateProxies();
    return true;
}

// Duplication

void BeveragesEditor::prepareCopy(Product *copy, ListModel *model)
{
    // Turns a copied object into one that has not been stored. It runs after the copying
    // constructor, so whatever status or id came over from the source is replaced here.
    copy->setForceNewStatus(true);
    copy->setStatus(DatabaseObject::New);
    // The negative id also matters for discarding: the discard methods load nothing for an id
    // below 0, so an unsaved copy has no stored state to return to.
    copy->setDbId(-1);
    BeveragePrice *prices = copy->editablePrices();
    // Each price entry of the copy is set again with -1 as its second argument, while its
    // executive line is read back and kept. The number of entries stays the same.
    for (int index = 0; index < prices->count(); ++index)
        prices->setPrice(index, -1, prices->executiveLine(index));
    model->prependRow(copy);
}

Beverage *BeveragesEditor::duplicateBeverage(Beverage *source)
{
    if (!source)
        return nullptr;
    // The copy is built from the object in memory, so it includes edits of the source that have
    // not been saved; saveAsCurrentProduct() relies on this.
    auto *copy = new Beverage(source, this);
    prepareCopy(copy, m_beveragesModel);
    // The copy starts as not displayed, whatever the source was set to.
    copy->setIsDisplayed(false);
    return copy;
}

CoffeeToGoProduct *BeveragesEditor::duplicateCoffeeToGo(CoffeeToGoProduct *source)
{
    if (!source)
        return nullptr;
    // The copy keeps the source's name at this stage; the callers that want another name set it
    // afterwards.
    auto *copy = new CoffeeToGoProduct(source, this);
    prepareCopy(copy, m_coffeeToGoModel);
    return copy;
}

SpecialProduct *BeveragesEditor::duplicateSpecialProduct(SpecialProduct *source)
{
    if (!source)
        return nullptr;
    auto *copy = new SpecialProduct(source, this);
    prepareCopy(copy, m_specialProductsModel);
    return copy;
}

AbstractUpsellingItem *BeveragesEditor::duplicateUpselling(AbstractUpsellingItem *source)
{
    if (!source)
        return nullptr;
    AbstractUpsellingItem *copy = nullptr;
    // The item's base type does not say which class to construct, so the concrete class is probed.
    // An unknown class returns null before anything reaches the model.
    if (qobject_cast<CTGUpsellingItem *>(source))
        copy = new CTGUpsellingItem(source, this);
    else if (qobject_cast<SyrupUpsellingItem *>(source))
        copy = new SyrupUpsellingItem(source, this);
    else {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "original upselling has no concrete type";
        return nullptr;
    }
    prepareCopy(copy, m_upsellingModel);
    return copy;
}

Product *BeveragesEditor::duplicateProduct(Product *product)
{
    // Picks the copying method by product type, with null sent to the default branch as in
    // selectProduct(). The caller gets a copy that is neither renamed nor selected here, or null.
    switch (product ? product->productType() : Product::AnyType) {
    case Product::BeverageType:
        return duplicateBeverage(static_cast<Beverage *>(product));
    case Product::SnackType:
        return duplicateSnack(static_cast<Snack *>(product));
    case Product::SpecialType:
        return duplicateSpecialProduct(static_cast<SpecialProduct *>(product));
    case Product::PromotionType:
        // Promotions are copied by their own manager, not through prepareCopy() in this class.
        return m_promotionManager->duplicatePromotion(static_cast<Promotion *>(product));
    case Product::CoffeeToGoType:
        return duplicateCoffeeToGo(static_cast<CoffeeToGoProduct *>(product));
    case Product::UpsellingType:
        return duplicateUpselling(static_cast<AbstractUpsellingItem *>(product));
    default:
        LogFormatter(LogLevel::Info).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Can't duplicate product of type " << (product ? product->productType() : -1);
        return nullptr;
    }
}

namespace {

// Builds the copy's name from the translated name, not from name(): a source shown as "Latte"
// gives "Latte " and, with the callers' suffix, "Latte copy" in English.
QString copyName(Product const *source) { return source->translatedJustName() + QLatin1Char(' '); }

} // namespace

bool BeveragesEditor::duplicateSelectedBeverage()
{
    if (!m_selectedBeverage)
        return false;
    Beverage *copy = duplicateBeverage(m_selectedBeverage);
    if (!copy)
        return false;
    // The name is set before the copy is selected, so that slots of selectedBeverageChanged()
    // already find the final name. The source name is read before m_selectedBeverage moves on to
    // the copy.
    copy->setName(copyName(m_selectedBeverage) + tr("copy"));
    return selectBeverage(copy);
}

bool BeveragesEditor::duplicateSelectedCoffeeToGo()
{
    if (!m_selectedCoffeeToGo)
        return false;
    CoffeeToGoProduct *copy = duplicateCoffeeToGo(m_selectedCoffeeToGo);
    if (!copy)
        return false;
    // Naming comes before selecting here as well, because selectCoffeeToGo() replaces the pointer
    // the name is taken from.
    copy->setName(copyName(m_selectedCoffeeToGo) + tr("copy"));
    return selectCoffeeToGo(copy);
}

bool BeveragesEditor::duplicateSelectedSpecialProduct()
{
    if (!m_selectedSpecialProduct)
        return false;
    SpecialProduct *copy = duplicateSpecialProduct(m_selectedSpecialProduct);
    if (!copy)
        return false;
    // The source has to be still selected at this point, since its name is the base of the copy's
    // name.
    copy->setName(copyName(m_selectedSpecialProduct) + tr("copy"));
    return selectSpecialProduct(copy);
}

bool BeveragesEditor::duplicateSelectedUpselling()
{
    if (!m_selectedUpselling)
        return false;
    // Null covers both a failed copy and a concrete class that duplicateUpselling() does not know;
    // the selection then stays on the source.
    AbstractUpsellingItem *copy = duplicateUpselling(m_selectedUpselling);
    if (!copy)
        return false;
    copy->setName(copyName(m_selectedUpselling) + tr("copy"));
    selectUpselling(copy);
    return true;
}

bool BeveragesEditor::duplicateSelectedPromotion()
{
    // The manager does the work on its own selection; the editor checks that there is one and
    // emits its signal only after success.
    if (!selectedPromotion() || !m_promotionManager->duplicateSelectedPromotion())
        return false;
    emit selectedPromotionChanged();
    return true;
}

bool BeveragesEditor::duplicateSelectedCanisterProduct()
{
    // Same division as for promotions: the manager copies, the editor announces, and nothing is
    // emitted on failure.
    if (!selectedCanisterProduct() || !m_canisterProductManager->duplicateSelectedCanisterProduct())
        return false;
    emit selectedCanisterProductChanged();
    return true;
}

// Saving

bool BeveragesEditor::saveTranslations() const
{
    ConfigurationGroup *group = configurationGroup();
    if (!group) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Translations not saved: no configuration group loaded in application";
        // A missing group is logged but counts as success, so that a product save is not rolled
        // back for want of translations. Only a save() that really fails returns false.
        return true;
    }
    if (!group->translationsManager()->save()) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Failed to save translations";
        return false;
    }
    return true;
}

void BeveragesEditor::discardTranslations() const
{
    // The discard goes to the whole manager and not to one product's texts, which is why the
    // discard methods call it only for the selected product.
    if (ConfigurationGroup *group = configurationGroup())
        group->translationsManager()->discard();
}

bool BeveragesEditor::openStore()
{
    // True tells the caller that it opened the transaction and must finish it. In a nested call,
    // with one already active, the result is false and the outer owner finishes. The value has to
    // be passed on to closeStore() on each path.
    bool const own = !m_loader.sharedTransactionActive();
    if (own)
        m_loader.startSharedTransaction();
    return own;
}

bool BeveragesEditor::closeStore(bool own, bool stored)
{
    // A nested call only hands its outcome back, so that the outer owner can decide on the commit.
    if (!own)
        return stored;
    // The flag chooses between commit and rollback, and the returned value is the final outcome:
    // it can be false after successful writes, so callers must use it and not their own flag.
    return m_loader.finishSharedTransaction(stored);
}

// With no accepted beverages before it, the beverage is measured against the codes limit on its
// own.
bool BeveragesEditor::canSaveBeverage(Beverage const *beverage) { return canSaveBeverage(beverage, {}); }

bool BeveragesEditor::canSaveBeverage(Beverage const *beverage, QList<Beverage *> const &accepted)
{
    if (!beverage) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor) << Q_FUNC_INFO << "can't save a NULL Beverage";
        return false;
    }
    // An unchanged beverage is accepted, not refused, so saving it again is reported as success.
    if (beverage->status() == DatabaseObject::NotModified) {
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "nothing to be saved for" << beverage->name() << "status =" << beverage->readableStatus();
        return true;
    }
    Configuration *running = configuration();
    // The limit belongs to the loaded configuration's general settings; with none loaded there is
    // no limit to apply.
    if (!running)
        return true;
    quickselection::QuickSelectionManager const *codes = running->generalSettings()->quickSelectionManager();
    // Only the beverages with codes need any; the ones accepted before take theirs first.
    auto hasCodes = [codes](Beverage const *candidate) {
        // The entry is matched by the beverage's database id, and the first match decides: an
        // inactive entry means no codes, and so does having no entry.
        for (quickselection::QSBeverage const *entry : codes->selectableBeverages()) {
            if (entry->productId() == candidate->dbId())
                return entry->active();
        }
        return false;
    };
    if (!hasCodes(beverage))
        return true;
    // The limit is tested for the whole batch so far. If A and B were accepted, are modified and
    // have codes, then C is measured as A, B and C together; an unmodified B would be left out.
    QList<Beverage *> measured;
    for (Beverage *other : accepted) {
        if (other != beverage && other->status() != DatabaseObject::NotModified && hasCodes(other))
            measured.append(other);
    }
    // The list type wants non-const pointers, hence the cast; the manager itself is used through a
    // pointer to const. The beverage comes last, after those accepted before it.
    measured.append(const_cast<Beverage *>(beverage));
    if (!codes->isCodesLimitExceededWith(measured))
        return true;
    reportCodesLimit(beverage);
    return false;
}

void BeveragesEditor::reportCodesLimit(Beverage const *beverage)
{
    // Reached from two places, the check before a save and the exception during one, so both give
    // the same log line and the same signal to the GUI.
    LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
        << QStringLiteral("Beverage (id=%1 name=\"%2\") can't be saved. QuickSelection codes limit reached!")
               .arg(beverage->dbId())
               .arg(beverage->name());
    emit quickCodeExceededByBeverageChange();
}

bool BeveragesEditor::updateQuickSelection(QList<Beverage *> const &written)
{
    Configuration *running = configuration();
    if (!running)
        return true;
    quickselection::QuickSelectionManager *codes = running->generalSettings()->quickSelectionManager();
    for (Beverage *beverage : written) {
        // This relies on running before the saved beverages are set to NotModified. Were the
        // status reset first, each beverage would be skipped and no offsets updated.
        if (beverage->status() == DatabaseObject::NotModified)
            continue;
        // The exception is caught here and turned into false, so that saveBeverages() still
        // reaches closeStore(). If it passed through, the transaction would be left open.
        try {
            // A refused offset puts the entry's beverage back; the caller rolls the rows back.
            if (!codes->processModifiedBeverage(beverage)) {
                LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                    << Q_FUNC_INFO << ": refused to store the quick-selection offsets of" << beverage->name();
                return false;
            }
        } catch (quickselection::CodesLimitReachedException const &) {
            reportCodesLimit(beverage);
            return false;
        }
    }
    return true;
}

// A single beverage takes the batch path, so the codes check, the transaction and the status
// handling exist once.
bool BeveragesEditor::saveBeverage(Beverage *beverage) { return saveBeverages({ beverage }); }

bool BeveragesEditor::saveBeverages(QList<Beverage *> beverages)
{
    QList<Beverage *> accepted;
    // Each beverage is checked against those accepted before it, so the order of the list decides
    // who gets the remaining codes. If B of A, B, C is refused, C is measured with A only, and A
    // and C are still saved.
    for (Beverage *beverage : qAsConst(beverages)) {
        if (canSaveBeverage(beverage, accepted))
            accepted.append(beverage);
    }
    // False is returned here only if no beverage was accepted. With some refused, the result
    // depends on the rest being stored; the refused ones are not counted in it.
    if (accepted.isEmpty())
        return false;
    // The rows, the translations and the quick-selection offsets are stored together; the offsets change only
    // for rows that are written.
    bool const own = openStore();
    // The rows are written first. If that fails, neither translations nor offsets have been
    // touched, and only the transaction has to be closed.
    if (!m_loader.saveBeverages(accepted)) {
        closeStore(own, false);
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Failed to save beverages";
        return false;
    }
    // A rollback gives back the blocks and the first free offset the offsets took in memory.
    Configuration *running = configuration();
    // The object must exist before updateQuickSelection() runs, because it covers the changes made
    // in memory from here to finish().
    quickselection::QuickSelectionManager::Change codes(
        running ? running->generalSettings()->quickSelectionManager() : nullptr);
    // The operands run from left to right: if the translations fail, no offset is touched. Only
    // then does closeStore() commit or roll back with the joint result.
    bool const stored = closeStore(own, saveTranslations() && updateQuickSelection(accepted));
    // It gets the outcome of the close and not of the writes, so a failed commit also undoes the
    // offsets in memory.
    codes.finish(stored);
    if (!stored) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Failed to save beverages";
        return false;
    }
    // Statuses change only now that everything is stored. After a failure above the beverages keep
    // their modified or new status and can be saved again.
    for (Beverage *beverage : qAsConst(accepted)) {
        // On its first save a beverage becomes available only if it is valid. Clearing the marker
        // has to come before the NotModified below, since the marker holds the status at New.
        if (beverage->status() == DatabaseObject::New) {
            beverage->setForceNewStatus(false);
            beverage->setIsAvailable(beverage->isValid());
        }
        beverage->setStatus(DatabaseObject::NotModified);
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << beverage->name() << "saved";
        // Written only after the row is stored.
        logEvent(tr("Beverage saved"), beverage->name());
    }
    // The proxies are refreshed once for the batch, after the last status change, rather than per
    // beverage.
    m_beveragesModel->invalidateProxies();
    return true;
}

namespace {

// The part every save of a single product shares after the write: a first save ends the keep-new marker.
void markSaved(Product *product, bool wasNew, bool makeAvailable)
{
    // wasNew must be noted before the write. For a new product the marker is cleared first and
    // then the status moves from New to NotModified; in the other order the marker would still
    // hold it at New.
    if (wasNew) {
        product->setForceNewStatus(false);
        product->setStatus(DatabaseObject::New);
        if (makeAvailable)
            product->setIsAvailable(true);
    }
    // For a product that was already stored this is the only step, and its availability is left as
    // it is.
    product->setStatus(DatabaseObject::NotModified);
}

} // namespace

bool BeveragesEditor::saveCoffeeToGoProduct(CoffeeToGoProduct *product)
{
    if (!product) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "can't save a NULL CoffeeToGoProduct";
        return false;
    }
    QString const event = tr("CoffeeToGo product saved ");
    // An unchanged product is not written, yet the event is logged and the result is true: to the
    // user this counts as a save.
    if (nothingToSave(product, Q_FUNC_INFO)) {
        logEvent(event, product->name());
        return true;
    }
    // Noted before the write, so that markSaved() does not depend on what the status is
    // afterwards.
    bool const wasNew = product->status() == DatabaseObject::New;
    bool const own = openStore();
    // The argument is evaluated first: the product is written, then the translations, which are
    // skipped if the product failed. closeStore() then commits or rolls back both. On failure the
    // status is unchanged, so a later save tries again.
    if (!closeStore(own, m_loader.saveCoffeeToGo(product) && saveTranslations())) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "failed to save" << product->name();
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << product->name() << "saved";
    // The true makes a product available on its first save; later saves do not alter that setting.
    markSaved(product, wasNew, true);
    logEvent(event, product->name());
    m_coffeeToGoModel->invalidateProxies();
    return true;
}

bool BeveragesEditor::saveSpecialProduct(SpecialProduct *product)
{
    LogFormatter(LogLevel::Debug).log(Log::Database) << Q_FUNC_INFO;
    if (!product) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor) << Q_FUNC_INFO << "can't save a NULL specialProduct";
        return false;
    }
    QString const event = tr("special product saved ");
    // The null check has to come first, because nothingToSave() reads the status straight from the
    // pointer.
    if (nothingToSave(product, Q_FUNC_INFO)) {
        logEvent(event, product->name());
        return true;
    }
    bool const wasNew = product->status() == DatabaseObject::New;
    bool const own = openStore();
    // The product row and the translations succeed or fail together, and the result of the close
    // decides, including a commit that fails.
    if (!closeStore(own, m_loader.saveSpecialProduct(product) && saveTranslations())) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "failed to save" << product->name();
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << product->name() << "saved";
    markSaved(product, wasNew, true);
    logEvent(event, product->name());
    m_specialProductsModel->invalidateProxies();
    return true;
}

bool BeveragesEditor::savePromotion(Promotion *promotion)
{
    if (!promotion) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor) << Q_FUNC_INFO << "can't save a NULL Promotion";
        return false;
    }
    QString const event = tr("promotion saved ");
    if (nothingToSave(promotion, Q_FUNC_INFO)) {
        logEvent(event, promotion->name());
        return true;
    }
    bool const wasNew = promotion->status() == DatabaseObject::New;
    bool const own = openStore();
    // Same joint write as for the other products, with the loader's method for promotions.
    if (!closeStore(own, m_loader.savePromotion(promotion) && saveTranslations())) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "failed to save" << promotion->name();
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << promotion->name() << "saved";
    // The false leaves availability alone: unlike the coffee-to-go and special products, a
    // promotion is not switched on by its first save.
    markSaved(promotion, wasNew, false);
    logEvent(event, promotion->name());
    // The refreshed model is the promotion manager's.
    m_promotionManager->promotionsModel()->invalidateProxies();
    return true;
}

bool BeveragesEditor::saveUpselling(AbstractUpsellingItem *item)
{
    if (!item) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor) << Q_FUNC_INFO << "can't save a NULL upselling";
        return false;
    }
    QString const event = tr("upselling saved");
    if (nothingToSave(item, Q_FUNC_INFO)) {
        logEvent(event, item->name());
        return true;
    }
    // The marker of an upselling item ends before its write.
    if (item->status() == DatabaseObject::New) {
        item->setForceNewStatus(false);
        item->setStatus(DatabaseObject::New);
    }
    bool const own = openStore();
    // A false result leaves the item's status at New or modified, so nothingToSave() does not skip
    // the next attempt.
    if (!closeStore(own, m_loader.saveUpselling(item) && saveTranslations())) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "failed to save" << item->name();
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << item->name() << "saved";
    // One call is enough here in place of markSaved(), since the marker of a new item was cleared
    // above. Availability is not touched.
    item->setStatus(DatabaseObject::NotModified);
    logEvent(event, item->name());
    m_upsellingModel->invalidateProxies();
    return true;
}

bool BeveragesEditor::saveCanisterProduct(CanisterProduct *product)
{
    if (!product) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "can't save a NULL Canister Product";
        return false;
    }
    QString const event = tr("canisterProductToSave saved ");
    if (nothingToSave(product, Q_FUNC_INFO)) {
        logEvent(event, product->name());
        return true;
    }
    bool const wasNew = product->status() == DatabaseObject::New;
    bool const own = openStore();
    // The loader handles a canister product as an ingredient; as elsewhere, translations follow
    // only if that write succeeded.
    if (!closeStore(own, m_loader.saveIngredient(product) && saveTranslations())) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "failed to save" << product->name();
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << product->name() << "saved";
    // The same order as in markSaved(), written out because there is no availability to set: the
    // marker goes first, then New gives way to NotModified.
    if (wasNew) {
        product->setForceNewStatus(false);
        product->setStatus(DatabaseObject::New);
    }
    product->setStatus(DatabaseObject::NotModified);
    logEvent(event, product->name());
    m_canisterProductManager->canisterProducts()->invalidateProxies();
    return true;
}

bool BeveragesEditor::saveCurrentProduct(int type)
{
    Product *selected = selectedProductByType(type);
    if (!selected)
        return false;
    // The dispensing image is set to the product's image before each save through this method.
    // Code that calls a save method for one kind directly does not get this step.
    selected->setDispensingImage(selected->image());
    // The switch goes back to the typed members, since each save method needs its own class. Types
    // without a case return false.
    switch (type) {
    case Product::BeverageType:
        return saveBeverage(m_selectedBeverage);
    case Product::SnackType:
        return saveSnack(m_selectedSnack);
    case Product::SpecialType:
        return saveSpecialProduct(m_selectedSpecialProduct);
    case Product::PromotionType:
        return savePromotion(selectedPromotion());
    case Product::CoffeeToGoType:
        return saveCoffeeToGoProduct(m_selectedCoffeeToGo);
    case Product::UpsellingType:
        return saveUpselling(m_selectedUpselling);
    default:
        return false;
    }
}

bool BeveragesEditor::saveAsCurrentProduct(QString const &newName, int type)
{
    Product *selected = selectedProductByType(type);
    if (!selected)
        return false;
    // The copy has to be made before the discard below, because it takes over the edits held in
    // memory.
    Product *copy = duplicateProduct(selected);
    if (!copy)
        return false;
    // The source returns to its stored state; the unsaved edits live on in the copy.
    discardCurrentProduct(type);
    // Renaming waits until after the discard, which can also discard the translations manager's
    // unsaved texts.
    copy->setName(newName);
    // The copy must be selected before the save, as saveCurrentProduct() works on the selection.
    // This also replaces a selection that the discard has cleared because the source was never
    // stored.
    selectProduct(copy);
    return saveCurrentProduct(type);
}

bool BeveragesEditor::saveCurrentCanisterProduct() { return saveCanisterProduct(selectedCanisterProduct()); }

bool BeveragesEditor::saveAsCurrentCanisterProduct(QString const &newName)
{
    CanisterProduct *selected = selectedCanisterProduct();
    if (!selected)
        return false;
    // Same order as in saveAsCurrentProduct(): copy with the edits, restore the source, then name
    // and select the copy.
    CanisterProduct *copy = m_canisterProductManager->duplicateCanisterProduct(selected);
    if (!copy)
        return false;
    discardCanisterProduct(selected);
    copy->setName(newName);
    m_canisterProductManager->setSelectedCanisterProduct(copy);
    emit selectedCanisterProductChanged();
    // The copy is passed directly, so unlike saveCurrentProduct() this does not depend on the
    // selection. If the save fails, the copy stays selected and unsaved.
    return saveCanisterProduct(copy);
}

// Discarding

bool BeveragesEditor::discardBeverage(Beverage *beverage)
{
    if (!beverage)
        return false;
    // A negative id means that the beverage was never stored, so no load is attempted. A loaded
    // beverage is a temporary object; its content is copied into the existing one, whose pointer
    // stays valid for the model, and it is freed on return.
    std::unique_ptr<Beverage> stored(beverage->dbId() < 0
            ? nullptr
            : m_loader.loadBeverage(beverage->dbId(), recipesList(), m_playlists, upsellingsList()));
    if (!stored) {
        m_selectedBeverage = nullptr;
        emit selectedBeverageChanged();
        return false;
    }
    if (beverage == m_selectedBeverage) {
        // The translations are discarded only when the selected beverage goes back, as the discard
        // is not limited to one product.
        discardTranslations();
        // The slot is detached so that the changes made by the copying do not reach
        // onBeverageDataChanged() as if they were edits. It is attached again right after; a
        // return added in between would leave it detached.
        disconnect(m_beveragesModel, &ListModel::dataChanged, this, &BeveragesEditor::onBeverageDataChanged);
        std::ignore = beverage->copy(stored.get()); // in memory; it fails only for a null source, checked above
        connect(m_beveragesModel, &ListModel::dataChanged, this, &BeveragesEditor::onBeverageDataChanged);
        // This comes after the copying, so that the status ends as NotModified whatever the
        // copying did to it.
        beverage->setStatus(DatabaseObject::NotModified);
        // The selection is looked up again by database id, so it ends as the object in the model,
        // or as null if the model has none with this id.
        m_selectedBeverage = qobject_cast<Beverage *>(m_beveragesModel->find(beverage->dbId(), Product::DbIdRole));
        emit selectedBeverageChanged();
    } else {
        // A beverage that is not selected is restored without a selection signal, and the unsaved
        // translations stay.
        std::ignore = beverage->copy(stored.get()); // in memory; it fails only for a null source, checked above
        beverage->setStatus(DatabaseObject::NotModified);
    }
    return true;
}

bool BeveragesEditor::discardCoffeeToGo(CoffeeToGoProduct *product)
{
    if (!product)
        return false;
    // As for beverages, an id below 0 skips the load and ends like a failed one: there is no
    // stored state, and the result is false.
    std::unique_ptr<CoffeeToGoProduct> stored(
        product->dbId() < 0 ? nullptr : m_loader.loadCoffeeToGo(m_playlists, product->dbId()));
    if (!stored) {
        m_selectedCoffeeToGo = nullptr;
        emit selectedCoffeeToGoChanged();
        return false;
    }
    // The comparison is kept in a variable because it is needed twice, before and after the
    // copying.
    bool const selected = product == m_selectedCoffeeToGo;
    if (selected)
        discardTranslations();
    // The stored values are written into the existing object, so pointers held elsewhere stay
    // usable.
    std::ignore = product->copy(stored.get()); // in memory; it fails only for a null source, checked above
    product->setStatus(DatabaseObject::NotModified);
    if (selected) {
        m_selectedCoffeeToGo
            = qobject_cast<CoffeeToGoProduct *>(m_coffeeToGoModel->find(product->dbId(), Product::DbIdRole));
        emit selectedCoffeeToGoChanged();
    }
    return true;
}

bool BeveragesEditor::discardSpecialProduct(SpecialProduct *product)
{
    if (!product)
        return false;
    // The playlists are passed to the loader for special products too; the loaded object is only a
    // source for the copy below and is freed on return.
    std::unique_ptr<SpecialProduct> stored(
        product->dbId() < 0 ? nullptr : m_loader.loadSpecialProduct(product->dbId(), m_playlists));
    if (!stored) {
        m_selectedSpecialProduct = nullptr;
        emit selectedSpecialProductChanged();
        return false;
    }
    bool const selected = product == m_selectedSpecialProduct;
    if (selected)
        discardTranslations();
    std::ignore = product->copy(stored.get()); // in memory; it fails only for a null source, checked above
    product->setStatus(DatabaseObject::NotModified);
    if (selected) {
        // The signal follows the new look-up, so that the slots read the restored product.
        m_selectedSpecialProduct
            = qobject_cast<SpecialProduct *>(m_specialProductsModel->find(product->dbId(), Product::DbIdRole));
        emit selectedSpecialProductChanged();
    }
    return true;
}

bool BeveragesEditor::discardPromotion(Promotion *promotion)
{
    if (!promotion)
        return false;
    // Promotions are loaded by id alone; an unsaved one, with a negative id, gives null and so
    // loses its selection and returns false.
    std::unique_ptr<Promotion> stored(promotion->dbId() < 0 ? nullptr : m_loader.loadPromotion(promotion->dbId()));
    if (!stored) {
        m_promotionManager->setSelectedPromotion(nullptr);
        emit selectedPromotionChanged();
        return false;
    }
    bool const selected = promotion == selectedPromotion();
    if (selected)
        discardTranslations();
    std::ignore = promotion->copy(stored.get()); // in memory; it fails only for a null source, checked above
    promotion->setStatus(DatabaseObject::NotModified);
    if (selected) {
        // The manager's selection is renewed from its own model before the signal is emitted.
        m_promotionManager->setSelectedPromotion(qobject_cast<Promotion *>(
            m_promotionManager->promotionsModel()->find(promotion->dbId(), Product::DbIdRole)));
        emit selectedPromotionChanged();
    }
    return true;
}

bool BeveragesEditor::discardUpselling(AbstractUpsellingItem *item)
{
    if (!item)
        return false;
    // The loader needs the current canisters to build the stored upselling item.
    std::unique_ptr<AbstractUpsellingItem> stored(
        item->dbId() < 0 ? nullptr : m_loader.loadUpselling(m_canisters, item->dbId()));
    if (!stored) {
        m_selectedUpselling = nullptr;
        emit selectedUpsellingChanged();
        return false;
    }
    bool const selected = item == m_selectedUpselling;
    if (selected)
        discardTranslations();
    item->copy(stored.get());
    item->setStatus(DatabaseObject::NotModified);
    // The selected pointer is not looked up again here: the same object stays selected, and the
    // signal only tells the GUI that its content has changed.
    if (selected)
        emit selectedUpsellingChanged();
    return true;
}

bool BeveragesEditor::discardCanisterProduct(CanisterProduct *product)
{
    if (!product)
        return false;
    // The same pattern as for products: load the stored state if there is an id for it, copy it
    // in, then reset the status.
    std::unique_ptr<CanisterProduct> stored(
        product->dbId() < 0 ? nullptr : m_loader.loadCanisterProduct(product->dbId()));
    if (!stored) {
        m_canisterProductManager->setSelectedCanisterProduct(nullptr);
        emit selectedCanisterProductChanged();
        return false;
    }
    bool const selected = product == selectedCanisterProduct();
    if (selected)
        discardTranslations();
    std::ignore = product->copy(stored.get()); // in memory; it fails only for a null source, checked above
    product->setStatus(DatabaseObject::NotModified);
    if (selected) {
        // The look-up uses CanisterProduct's own role for the id, not Product's, because the model
        // holds canister products.
        m_canisterProductManager->setSelectedCanisterProduct(qobject_cast<CanisterProduct *>(
            m_canisterProductManager->canisterProducts()->find(product->dbId(), CanisterProduct::DbIdRole)));
        emit selectedCanisterProductChanged();
    }
    return true;
}

bool BeveragesEditor::discardCurrentProduct(int type)
{
    // Each case needs a selection of its kind and returns false without one. True means that the
    // stored state was restored; false can also mean that there was none.
    switch (type) {
    case Product::BeverageType:
        return m_selectedBeverage && discardBeverage(m_selectedBeverage);
    case Product::SnackType:
        return m_selectedSnack && discardSnack(m_selectedSnack);
    case Product::SpecialType:
        return m_selectedSpecialProduct && discardSpecialProduct(m_selectedSpecialProduct);
    case Product::PromotionType:
        return selectedPromotion() && discardPromotion(selectedPromotion());
    case Product::CoffeeToGoType:
        return m_selectedCoffeeToGo && discardCoffeeToGo(m_selectedCoffeeToGo);
    case Product::UpsellingType:
        return m_selectedUpselling && discardUpselling(m_selectedUpselling);
    default:
        return false;
    }
}

// No check is needed before the call, since discardCanisterProduct() returns false for null.
bool BeveragesEditor::discardCurrentCanisterProduct() { return discardCanisterProduct(selectedCanisterProduct()); }

// Duplicate checks: the edited product is in the model itself, so a value is duplicated from two carriers on.

bool BeveragesEditor::checkProductDuplicateName(QString const &name, int type)
{
    ListModel *model = listModelByType(type);
    if (!model)
        return false;
    // One match is the edited product itself and returns false; two or more return true. No match
    // means that the name is not in the model at all, which is logged because the product was
    // expected there.
    int const matches = model->findAll(name, Product::NameRole).size();
    if (matches == 0) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Failed to check name duplicate for product: " << name;
        return false;
    }
    return matches > 1;
}

bool BeveragesEditor::checkProductNameAlreadyExists(QString const &name, int type) const
{
    ListModel const *model = listModelByType(type);
    if (!model)
        return false;
    // For a name not yet in use, one carrier is enough, unlike in the check above. The comparison
    // is exact and case-sensitive, so "Tea" does not clash with "tea", and rows of another class
    // are passed over.
    for (int row = 0; row < model->rowCount(); ++row) {
        auto const *product = qobject_cast<ProductListItem const *>(model->at(row));
        if (product && product->name() == name)
            return true;
    }
    return false;
}

bool BeveragesEditor::checkCanisterProductDuplicateName(QString const &name) const
{
    return m_canisterProductManager->checkCanisterProductDuplicateName(name);
}

bool BeveragesEditor::checkCoffeeToGoDuplicateId(int id)
{
    // Counts the products with this planogram id: 1 means that only the edited product has it, 2
    // that another one does too, and 0 is logged as a failed check.
    int const matches = m_coffeeToGoModel->findAll(id, CoffeeToGoProduct::PlanogramIdRole).size();
    if (matches == 0) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Failed to check Id duplicate for product: " << id;
        return false;
    }
    return matches > 1;
}

bool BeveragesEditor::checkCoffeeToGoDuplicateCode(QString const &code)
{
    // The same count for the product code. The edited code must already be set on the product in
    // the model, or the count is one too low.
    int const matches = m_coffeeToGoModel->findAll(code, CoffeeToGoProduct::CodeRole).size();
    if (matches == 0) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Failed to check Code duplicate for product: " << code;
        return false;
    }
    return matches > 1;
}
