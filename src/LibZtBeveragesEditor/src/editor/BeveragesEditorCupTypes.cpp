// Cup types, their display settings, the cup suggested for a recipe and the two cup units of the turrets.
#include "BeveragesEditor.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/CupType.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/cups/Cup.h"
#include "machine/cups/CupUnit.h"
#include "product/SpecialProduct.h"
#include "recipes/Recipe.h"
#include "translation/TranslationsManager.h"

#include <memory>

namespace {

// The cup type the running configuration has in the turret, or null.
CupType *runningTurretCupType(Configuration *configuration, bool turret1)
{
    if (!configuration)
        return nullptr;
    return configuration->cupTypeInTurret(configuration->machineSettings()->cupTypeIdInTurretN(turret1));
}

bool runningHasDualCup(Configuration *configuration)
{
    // A missing configuration answers false as well, so after a true answer the caller may use the
    // pointer.
    return configuration && configuration->physicalMachine()->hasDualCup();
}

} // namespace

void BeveragesEditor::loadCupTypes()
{
    // The selection may point into the list released below, so it is dropped first; one that is
    // not in the list is kept.
    if (m_cupTypes.contains(m_selectedCupType))
        m_selectedCupType = nullptr;
    for (CupType *cupType : qAsConst(m_cupTypes))
        cupType->deleteLater();
    m_cupTypes = m_loader.loadCupTypes(m_loader.configurationId(), this);
    m_loader.loadCupTypeSettings(&m_cupTypeSettings, m_loader.configurationId());
    emit cupTypesChanged();
}

bool BeveragesEditor::selectCupType(CupType *cupType)
{
    m_selectedCupType = cupType;
    if (cupType) {
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << ": Selected Cup Type" << cupType->name();
    } else {
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO << ": Resetted selected Cup Type";
    }
    emit selectedCupTypeChanged();
    return true;
}

bool BeveragesEditor::addNewCupType()
{
    auto *cupType = new CupType(tr("New Cup Type"), 0, this);
    // New marks a cup type without a row, which lets deleteCupType remove it without asking the
    // database.
    cupType->setStatus(DatabaseObject::New);
    m_cupTypes.append(cupType);
    emit cupTypesChanged();
    return selectCupType(cupType);
}

CupType *BeveragesEditor::duplicateCupType(CupType *cupType)
{
    if (!cupType)
        return nullptr;
    auto *copy = new CupType(this);
    copy->copy(cupType);
    // Set after the copy, so that the duplicate counts as new whatever status its source had.
    copy->setStatus(DatabaseObject::New);
    m_cupTypes.append(copy);
    emit cupTypesChanged();
    return copy;
}

bool BeveragesEditor::duplicateSelectedCupType()
{
    if (!m_selectedCupType)
        return false;
    CupType *copy = duplicateCupType(m_selectedCupType);
    if (!copy)
        return false;
    // Where neither text has a translation, "Large" becomes "Large copy".
    copy->setName(tr(m_selectedCupType->name().toUtf8().constData()) + QLatin1Char(' ') + tr("copy"));
    return selectCupType(copy);
}

bool BeveragesEditor::saveCupType(CupType *cupType)
{
    // The row and the translations are stored together: a refused translation leaves the cup type unsaved.
    bool const own = openStore();
    // The translations are tried only once the row is accepted, and the status changes only after
    // closeStore has answered true, so a refused save leaves the cup type modified.
    if (!closeStore(own, m_loader.saveCupType(cupType, m_loader.configurationId()) && saveTranslations()))
        return false;
    cupType->setStatus(DatabaseObject::NotModified);
    emit cupTypesChanged();
    return true;
}

bool BeveragesEditor::saveAsCurrentCupType(QString const &newName)
{
    if (!m_selectedCupType)
        return false;
    // A negative id means the cup type was never stored, so it is renamed in place; a stored one
    // is duplicated under the new name.
    if (m_selectedCupType->dbId() < 0) {
        m_selectedCupType->setName(newName);
    } else {
        CupType *source = m_selectedCupType;
        // The copy has to be taken before the discard, which overwrites the source and its edits.
        CupType *copy = duplicateCupType(source);
        if (!copy)
            return false;
        // The stored cup type gets its stored values back; the edits live on in the copy.
        discardCupType(source);
        copy->setName(newName);
        selectCupType(copy);
    }
    return saveCupType(m_selectedCupType);
}

bool BeveragesEditor::discardCupType(CupType *cupType)
{
    if (!cupType)
        return false;
    // The stored values are read into a temporary object and copied over, so pointers to the
    // edited cup type stay valid. If the read fails, the edits remain.
    std::unique_ptr<CupType> stored(m_loader.loadCupType(m_loader.configurationId(), cupType->dbId()));
    if (!stored) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << "Can't Discard cupType : Failed to load from Db id " << cupType->dbId();
        return false;
    }
    cupType->copy(stored.get());
    cupType->setStatus(DatabaseObject::NotModified);
    return true;
}

bool BeveragesEditor::deleteCupType(CupType *cupType)
{
    if (!cupType)
        return false;
    // A new cup type has no row to delete. For the others a refusal by the database ends here,
    // with the list and the selection untouched.
    if (cupType->status() != DatabaseObject::New && !m_loader.deleteCupType(cupType))
        return false;
    m_cupTypes.removeAll(cupType);
    // A page must not keep editing a cup type that is gone.
    if (cupType == m_selectedCupType)
        selectCupType(nullptr);
    // Deleted later rather than at once, so that code still handling the object in this pass can
    // finish.
    cupType->deleteLater();
    emit cupTypesChanged();
    return true;
}

void BeveragesEditor::setCurrentCupTypeTranslatedName(QString const &name)
{
    ConfigurationGroup *group = configurationGroup();
    if (!configuration() || !group || !m_selectedCupType)
        return;
    // The name is translated into the language the pages are shown in.
    GuiManager *manager = gGuiEnv ? gGuiEnv->guiManager() : nullptr;
    GuiLanguage const *language = manager ? manager->currentLanguage() : nullptr;
    if (!language) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor) << Q_FUNC_INFO << "no current language";
        return;
    }
    TranslationsManager *translations = group->translationsManager();
    // The cup type's own name is the key of the translation and does not change here.
    QString const original = m_selectedCupType->name();
    if (name == translations->translate(original, language->language(), TypedString::CupTypeName))
        return;
    translations->addTranslation(original, TypedString::CupTypeName, language->language(), name);
    // saveCupType stores the translations together with the row, so the cup type is marked as
    // having something to save.
    m_selectedCupType->setStatus(DatabaseObject::Modified);
}

bool BeveragesEditor::saveCupTypeSettings() { return m_loader.saveCupTypeSettings(&m_cupTypeSettings); }

// Looks for the cup with the smallest spare room above the recipe's volume. For 200 ml and cups of
// 180, 250 and 300 ml that is the 250; for 400 ml none is large enough and the largest, 300, is
// suggested. Without cup types the answer is null.
CupType *BeveragesEditor::suggestCupType() const
{
    if (!m_selectedRecipe)
        return nullptr;
    Configuration *running = configuration();
    // When both turrets hold a known cup type, the recipe's own turret choice decides instead of
    // the volume.
    if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber && runningHasDualCup(running)
        && runningTurretCupType(running, true) && runningTurretCupType(running, false))
        return m_selectedRecipe->cupTypeByTurret();

    int const volume = m_selectedRecipe->volume();
    CupType *smallestMargin = nullptr;
    int bestMargin = 0;
    CupType *largest = nullptr;
    int largestCapacity = 0;
    for (CupType *cupType : m_cupTypes) {
        // Ounces to millilitres, truncated.
        int const capacity = cupType->maximumQuantityMl();
        int const margin = capacity - volume;
        // The margin must be above zero: a cup of exactly 200 ml is passed over for 200 ml. Of two
        // equal margins the earlier cup type wins.
        if (margin > 0 && (!smallestMargin || margin < bestMargin)) {
            smallestMargin = cupType;
            bestMargin = margin;
        }
        if (!largest || capacity > largestCapacity) {
            largest = cupType;
            largestCapacity = capacity;
        }
    }
    return smallestMargin ? smallestMargin : largest;
}

CupType *BeveragesEditor::cupTypeInTurretFromString(QString const &text) const
{
    // The name has to match exactly, and the first cup type bearing it is taken.
    for (CupType *cupType : m_cupTypes) {
        if (cupType->name() == text)
            return cupType;
    }
    return nullptr;
}

QString BeveragesEditor::cupToDropToString(int cupUnit) const { return SpecialProduct::cupToDropToString(cupUnit); }

QStringList BeveragesEditor::listForCupToDrop() const
{
    return { cupToDropToString(Product::CupFromTurret1), cupToDropToString(Product::CupFromTurret2) };
}

void BeveragesEditor::updateCupUnits()
{
    Configuration *running = configuration();
    if (!runningHasDualCup(running))
        return;
    // The units hold plain pointers to the cups in m_cupUnitEntries, so they are emptied before
    // the entries are destroyed.
    m_cupUnit1->setCup(nullptr);
    m_cupUnit2->setCup(nullptr);
    m_cupUnitEntries.clear();
    CupType const *turret1 = runningTurretCupType(running, true);
    CupType const *turret2 = runningTurretCupType(running, false);
    for (CupType const *cupType : qAsConst(m_cupTypes)) {
        auto entry = std::make_unique<core::cups::Cup>(cupType->name(), cupType->dbId());
        // Matched by name, since the turret cup types come from the running configuration and the
        // list from the editor's own loading.
        if (turret1 && cupType->name() == turret1->name())
            m_cupUnit1->setCup(entry.get());
        else if (turret2 && cupType->name() == turret2->name())
            m_cupUnit2->setCup(entry.get());
        // Moving the owning pointer leaves the cup at its address, so the pointer given to a unit
        // above remains valid.
        m_cupUnitEntries.push_back(std::move(entry));
    }
    emit cupUnitsChanged();
}
