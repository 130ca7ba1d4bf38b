// The editor's QML module and its picture collection.
#include "BeveragesEditor.h"
#include "editor/QmlPreparationStepHolder.h"
#include "editor/Summary.h"
#include "preselection/Preselection.h"
#include "timeline/RecipeTimeline.h"

#include "InputsOutputs.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/CupType.h"
#include "configuration/CupTypeSettings.h"
#include "datamodels/ListModel.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractCustomizationAdjustment.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/PreparationStepAdjustment.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupIngredient.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "recipes/Water.h"
#include "recipes/WaterDosageAdjustment.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QtQml>

namespace {

// Shared by the QML registrations in registerTypes, which use version 1.0 throughout, so a
// document reaches these types with an import of com.zt.beverageseditor 1.0. A changed URI or
// version has to be followed by the import lines of the QML documents.
char const *const Uri = "com.zt.beverageseditor";

} // namespace

// The resource initialiser must be declared outside any namespace.
static void initBeveragesEditorResources() { Q_INIT_RESOURCE(beverageseditor); }

// The path repeats the module URI with slashes in place of dots: com.zt.beverageseditor becomes
// com/zt/beverageseditor. There is no slash at the end, so a caller that appends a file name has
// to add one.
QString BeveragesEditor::fileLocation() { return QStringLiteral("qrc:/com/zt/beverageseditor"); }

// Has to run before the QML engine loads a document that imports the module, because an import of
// an unregistered module fails. A type passed to qmlRegisterType needs a default constructor, as
// QML creates the object itself; the uncreatable types only become known by name, and their
// instances come from C++.
void BeveragesEditor::registerTypes()
{
    // Comes first so that the module's qrc paths can be resolved once the types are known. The
    // explicit call also keeps the resource data from being dropped when the code is linked as a
    // static library.
    initBeveragesEditorResources();
    // The last argument is the text the engine reports when a document tries to instantiate the
    // type. Using its enums or declaring properties of the type remains possible.
    qmlRegisterUncreatableType<BeveragesEditor>(
        Uri, 1, 0, "BeveragesEditor", QStringLiteral("BeveragesEditor cannot be created in QML"));
    qmlRegisterType<StepWizardHelper>(Uri, 1, 0, "StepWizardHelper");
    qmlRegisterType<Product>(Uri, 1, 0, "Product");
    qmlRegisterType<Beverage>(Uri, 1, 0, "Beverage");
    qmlRegisterType<CoffeeToGoProduct>(Uri, 1, 0, "CoffeeToGoProduct");
    qmlRegisterType<AbstractUpsellingItem>(Uri, 1, 0, "AbstractUpsellingItem");
    qmlRegisterType<Recipe>(Uri, 1, 0, "Recipe");
    qmlRegisterType<Water>(Uri, 1, 0, "Water");
    qmlRegisterType<Category>(Uri, 1, 0, "Category");
    // With the base class known to QML, a property declared as AbstractPreparationStep can hold
    // the concrete step types registered after it.
    qmlRegisterUncreatableType<AbstractPreparationStep>(
        Uri, 1, 0, "AbstractPreparationStep", QStringLiteral("AbstractPreparationStep cannot be created in QML"));
    qmlRegisterType<DrySugarPreparationStep>(Uri, 1, 0, "DrySugarPreparationStep");
    qmlRegisterType<InstantPreparationStep>(Uri, 1, 0, "InstantPreparationStep");
    qmlRegisterType<EspressoPreparationStep>(Uri, 1, 0, "EspressoPreparationStep");
    // The QML name ends in a lower-case "step", unlike the class name. QML names are
    // case-sensitive, so documents have to use exactly this spelling.
    qmlRegisterType<TeapreparationStep>(Uri, 1, 0, "Teapreparationstep");
    qmlRegisterType<WaterOnlyPreparationStep>(Uri, 1, 0, "WaterOnlyPreparationStep");
    qmlRegisterType<SyrupPreparationStep>(Uri, 1, 0, "SyrupPreparationStep");
    qmlRegisterType<QmlPreparationStepHolder>(Uri, 1, 0, "QmlPreparationStepHolder");
    qmlRegisterUncreatableType<AbstractIngredient>(
        Uri, 1, 0, "AbstractIngredient", QStringLiteral("AbstractIngredient cannot be created in QML"));
    qmlRegisterUncreatableType<InstantIngredient>(
        Uri, 1, 0, "InstantIngredient", QStringLiteral("InstantIngredient cannot be created in QML"));
    qmlRegisterUncreatableType<EspressoIngredient>(
        Uri, 1, 0, "EspressoIngredient", QStringLiteral("EspressoIngredient cannot be created in QML"));
    qmlRegisterUncreatableType<DrySugarIngredient>(
        Uri, 1, 0, "DrySugarIngredient", QStringLiteral("DrySugarIngredient cannot be created in QML"));
    qmlRegisterUncreatableType<SyrupIngredient>(
        Uri, 1, 0, "SyrupIngredient", QStringLiteral("SyrupIngredient cannot be created in QML"));
    qmlRegisterType<Canister>(Uri, 1, 0, "Canister");
    qmlRegisterType<CanisterGroup>(Uri, 1, 0, "CanisterGroup");
    qmlRegisterType<Pump>(Uri, 1, 0, "Pump");
    qmlRegisterType<AbstractPhysicalLayoutHelper>(Uri, 1, 0, "AbstractPhysicalLayoutHelper");
    // An empty reason still forbids creation from QML; the error just carries no explanation of
    // its own.
    qmlRegisterUncreatableType<InputsOutputs>(Uri, 1, 0, "InputsOutputs", QString());
    // The registered name differs from the C++ name, Canister::LogicalCanisterId. Qt finds the
    // type by this string, so signatures and lookups by name that rely on it must spell it the
    // same way.
    qRegisterMetaType<Canister::LogicalCanisterId>("CanisterLogicalId");
    qRegisterMetaType<Pump::SpeedPumpCalibration>("SpeedPumpCalibration");
    // The dosage adjustments have no default constructor: pages receive them from the editor.
    qmlRegisterType<RecipeCustomization>(Uri, 1, 0, "RecipeCustomization");
    qmlRegisterUncreatableType<AbstractCustomizationAdjustment>(
        Uri, 1, 0, "AbstractCustomizationAdjustment", QString());
    // Unlike the dosage adjustments next to it, this adjustment can be created from QML and
    // therefore has to keep a default constructor.
    qmlRegisterType<PreparationStepAdjustment>(Uri, 1, 0, "PreparationStepAdjustment");
    qmlRegisterUncreatableType<WaterDosageAdjustment>(Uri, 1, 0, "WaterDosageAdjustment", QString());
    qmlRegisterUncreatableType<PowderDosageAdjustment>(Uri, 1, 0, "PowderDosageAdjustment", QString());
    qmlRegisterUncreatableType<TotalQuantityAdjustment>(Uri, 1, 0, "TotalQuantityAdjustment", QString());
    qmlRegisterType<ConfigurationGroup>(Uri, 1, 0, "ConfigurationGroup");
    qmlRegisterType<Configuration>(Uri, 1, 0, "Configuration");
    // The prefix keeps the type apart from Qt's own ListModel element, with which the plain class
    // name would clash in a document that imports both.
    qmlRegisterType<ListModel>(Uri, 1, 0, "ZTListModel");
    qmlRegisterType<RecipeTimeline>(Uri, 1, 0, "RecipeTimeline");
    qmlRegisterUncreatableType<Preselection>(Uri, 1, 0, "Preselection", QString());
    qmlRegisterType<CupType>(Uri, 1, 0, "CupType");
    qmlRegisterType<CupTypeSettings>(Uri, 1, 0, "CupTypeSettings");
    Summary::registerMetaType();
}
