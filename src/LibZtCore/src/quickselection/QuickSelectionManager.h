#pragma once

#include "quickselection/CodesLimitReachedException.h"
#include "quickselection/QSBeverage.h"
#include "quickselection/QsProductCustomization.h"
#include "quickselection/QuickSelectionProduct.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QList>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>

#include <functional>
#include <memory>

class AbstractUpsellingItem;
class Beverage;
class ConfigurationLoader;
class Product;
class Recipe;

namespace quickselection {

using DaysCount = int;

// The quick-selection codes of a configuration: a block of consecutive codes per enabled beverage, one code per
// combination of its customisation choices and upselling extras. Blocks are reused while a beverage keeps its
// structure; the first free offset only grows, except when all codes are regenerated.
class ZTCORE_EXPORT QuickSelectionManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(DaysCount warningMessageDelay READ warningMessageDelay WRITE setWarningMessageDelay NOTIFY
            warningMessageDelayChanged)
    Q_PROPERTY(int usedCodes READ usedCodes WRITE setUsedCodes NOTIFY usedCodesChanged)
    Q_PROPERTY(QQmlListProperty<quickselection::QSBeverage> selectableBeverages READ selectableBeveragesList NOTIFY
            selectableBeveragesChanged)
    Q_PROPERTY(bool codesLimitReached READ isCodesLimitReached NOTIFY codesLimitReachedChanged)
    Q_PROPERTY(int codesLimit READ codesLimit CONSTANT)

public:
    static constexpr int MAX_CODES_COUNT = 9800;

    // Blocks by product id; for one product the most recently added block comes first.
    using Blocks = QMultiMap<int, QuickSelectionProduct *>;

    explicit QuickSelectionManager(QObject *parent = nullptr);
    ~QuickSelectionManager() override;

    bool enabled() const { return m_enabled; }
    DaysCount warningMessageDelay() const { return m_warningMessageDelay; }
    int usedCodes() const { return m_usedCodes; }
    QList<QSBeverage *> selectableBeverages() const { return m_selectableBeverages; }
    QQmlListProperty<QSBeverage> selectableBeveragesList();
    bool isCodesLimitReached() const { return m_usedCodes >= MAX_CODES_COUNT; }
    static constexpr int codesLimit() { return MAX_CODES_COUNT; }
    int firstFreeOffset() const { return m_firstFreeOffset; }
    void setFirstFreeOffset(int const &offset) { m_firstFreeOffset = offset; }
    QDateTime offsetsModificationDate() const { return m_offsetsModificationDate; }
    void setOffsetsModificationDate(QDateTime const &date) { m_offsetsModificationDate = date; }
    // The end of the code-change warning; invalid without a modification date.
    QDateTime warningDisplayEndDate() const;
    Blocks const &blocks() const { return m_blocks; }

    // The loader that stores blocks and settings; nothing is stored without one.
    ConfigurationLoader *configurationLoader() const;
    void setConfigurationLoader(ConfigurationLoader *loader);
    // The general settings' id, the key of the stored settings row; -1 without general settings.
    int settingsId() const;

    // Takes the blocks (owned from now on) and builds one entry per beverage of the products.
    void load(Blocks blocks, QList<Product *> const &products);

    // The code of a selection; -1 when the product has no active block.
    int quickSelectionCodeForProduct(int productId, CustomizationSet const &customizations) const;
    // The block holding the code, active or not; null outside 0 to usedCodes - 1.
    QuickSelectionProduct *productFromCode(int code) const;
    // The beverage an active code selects, or null.
    Beverage *productForQuickSelectionCode(int code) const;
    // The choices a code encodes; empty when no block holds it.
    CustomizationSet customizationChoicesForQuickSelectionCode(int code) const;

    bool isBeverageActive(int productId) const;
    QuickSelectionProduct *findActiveOffset(int productId) const;
    QuickSelectionProduct *findOffsetToReuse(Beverage const *beverage) const;
    bool activeOffsetMatchCustomizations(int productId, CustomizationSet const &customizations) const;
    static bool anyProductCodeChanged(QList<QuickSelectionProduct *> const &blocks);

    // Changes made in the beverages editor. Both throw CodesLimitReachedException, with nothing changed, when
    // the change needs more codes than the limit; the callers catch it. False when a store is refused: the
    // blocks, the first free offset and the entries are given back.
    [[nodiscard]] bool processModifiedBeverage(Beverage *beverage);
    [[nodiscard]] bool processModifiedRecipe(Recipe *recipe);
    void processDeletedProduct(int productId);
    bool isCodesLimitExceededWith(QList<Beverage *> const &beverages) const;
    bool isCodesLimitExceededWithRemovedUpselling(AbstractUpsellingItem *item);

    // Stores the current date and time as the modification date; the old date stays when storing fails.
    [[nodiscard]] bool saveOffsetsModificationDate();

    // The editor stores the offsets inside its own transaction. From beginChange on, what the processing calls
    // change in memory (blocks, first free offset, used codes, modification date, the entries' beverages and
    // recipes) is kept aside, and finishChange(false) gives it back when that transaction rolls back. A change
    // begun inside an open one joins it: the outermost finish decides.
    void beginChange();
    void finishChange(bool kept);

    // A change for the length of a transaction; given back when left without finish(true), a throw included.
    class Change
    {
    public:
        explicit Change(QuickSelectionManager *manager)
            : m_pManager(manager)
        {
            if (m_pManager)
                m_pManager->beginChange();
        }
        ~Change() { finish(false); }
        Change(Change const &) = delete;
        Change &operator=(Change const &) = delete;

        void finish(bool kept)
        {
            if (m_pManager)
                m_pManager->finishChange(kept);
            m_pManager = nullptr;
        }

    private:
        QuickSelectionManager *m_pManager;
    };

public slots:
    void setEnabled(bool enabled);
    void setWarningMessageDelay(DaysCount const &days);
    void setUsedCodes(int usedCodes);

    // The technician list. save and regenerateAllCodes answer false when a store is refused, with the blocks,
    // the first free offset and the entries as they were.
    void selectProduct(int productId, bool select);
    void selectAllProducts(bool select);
    [[nodiscard]] bool save();
    [[nodiscard]] bool regenerateAllCodes();

    // Recovery actions of the beverages editor; false when a store is refused.
    [[nodiscard]] bool disableBeverage(Beverage *beverage);
    [[nodiscard]] bool disableProductsUsingRecipe(Recipe *recipe);
    [[nodiscard]] bool disableProductsUsingUpselling(AbstractUpsellingItem *item);
    void updateQSBeveragesWithBeverage(Beverage *beverage);
    void updateQSBeveragesWithRecipe(Recipe *recipe);
    void updateQSBeveragesWithRemovedUpselling(AbstractUpsellingItem *item);

signals:
    void enabledChanged();
    void warningMessageDelayChanged();
    void usedCodesChanged();
    void selectableBeveragesChanged();
    void codesLimitReachedChanged();

private:
    using LosesActiveBlock = std::function<bool(QSBeverage const *)>;

    QSBeverage *entry(int productId) const;
    QList<QSBeverage *> entriesUsingRecipe(Recipe const *recipe) const;
    QList<QSBeverage *> entriesHoldingUpselling(AbstractUpsellingItem const *item) const;
    // False when a store is refused: the blocks and the first free offset are given back.
    [[nodiscard]] bool updateOffsets(QList<QSBeverage *> const &entries, LosesActiveBlock const &losesActiveBlock);
    // Stores a change of blocks: the modification date when a code changed (or when dated), the first free offset
    // when it moved, then the blocks. A refusal puts back in the file what was stored before it and answers false;
    // the caller gives back its memory.
    [[nodiscard]] bool storeChange(QList<QuickSelectionProduct *> const &created,
        QList<QuickSelectionProduct *> const &modified, int previousFirstFreeOffset, bool dated = false);
    // Puts back the stored modification date and first free offset after a refused step.
    void putBackStored(QDateTime const &previousDate, bool dateStored, int previousFirstFreeOffset, bool offsetStored);
    // A new active block at the first free offset, which advances by its length.
    QuickSelectionProduct *allocateBlock(Beverage const *beverage);
    // The entry refers to the beverage; a copy made for the entry is released.
    void referTo(QSBeverage *qsBeverage, Beverage *beverage);
    void clearBlocks();
    // Blocks about to be deleted are no longer given back by an open change.
    void forgetPendingBlocks(QList<QuickSelectionProduct *> const &blocks);

    bool m_enabled = false;
    DaysCount m_warningMessageDelay = 3;
    int m_usedCodes = -1;
    // usedCodes without the bound of an int: a beverage's combinations may pass it, and unmarking a beverage must
    // give back exactly what marking it took.
    qint64 m_exactUsedCodes = -1;
    QList<QSBeverage *> m_selectableBeverages;
    int m_firstFreeOffset = 0;
    Blocks m_blocks;
    QDateTime m_offsetsModificationDate;
    QPointer<ConfigurationLoader> m_pLoader;

    struct PendingChange;
    std::unique_ptr<PendingChange> m_pPendingChange;
    int m_changeDepth = 0;
};

} // namespace quickselection
