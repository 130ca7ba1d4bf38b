/*
 * Lets the console show and change product categories, their display order and their global
 * configuration. The constructor registers each command with a member function; TestConsoleApi
 * checks the word count before that function runs, and ArgParser then hands out the words in the
 * order of the syntax text. Show commands build a listing and emit it as a string, while most
 * changing commands emit a result. Category lists may hold empty places, which are typed as a
 * negative number and shown as "nullopt".
 */
#include "TestConsoleCategories.h"

#include "common/Environment.h"
#include "testconsole/Connector.h"
#include "testconsole/resources/priv/ArgParser.h"
#include "testconsole/resources/priv/ResponseFormatter.h"

#include "kio/Factories.h"
#include "kio/products/Categories.h"
#include "kio/products/Products.h"
#include "kio/staticsettings/Paths.h"

#include <QDir>
#include <QFileInfo>

#include <map>
#include <memory>

namespace testconsole {
namespace resources {
namespace products {

namespace {

using kio::products::Categories;
using resources::priv::ArgParser;
using resources::priv::ResponseFormatter;
using ProductList = std::map<kio::ProductDbId, kio::products::Products::BasicProduct>;

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// An empty place and a product id missing from the list are both still printed, with an empty
// name, so the listing keeps the position of every product in the category.
void printCategory(ResponseFormatter &formatter, nonstd::optional<kio::CategoryDbId> const &id,
    Categories::Category const &category, ProductList const &products)
{
    formatter.beginSection(QStringLiteral("Category"), QString());
    formatter.appendAttribute(QStringLiteral("id"), id ? QString::number(id->get()) : QStringLiteral("nullopt"));
    formatter.appendAttribute(QStringLiteral("name"), category.name);
    formatter.appendAttribute(QStringLiteral("type"), QString::number(static_cast<std::int32_t>(category.type)));
    formatter.appendAttribute(QStringLiteral("isDisplayed"), boolText(category.isDisplayed));
    formatter.appendAttribute(QStringLiteral("rows"), QString::number(category.rows));
    formatter.appendAttribute(QStringLiteral("columns"), QString::number(category.columns));
    formatter.appendAttribute(QStringLiteral("isAvailable"), boolText(category.isAvailable));
    for (nonstd::optional<kio::ProductDbId> const &product : category.products) {
        formatter.beginSection(QStringLiteral("Product"), QString());
        QString name;
        if (product) {
            // Looked up with find because the map is const and an unknown id must not add an
            // entry.
            auto const found = products.find(*product);
            if (found != products.end())
                name = found->second.name;
        }
        formatter.appendAttribute(
            QStringLiteral("id"), product ? QString::number(product->get()) : QStringLiteral("nullopt"));
        formatter.appendAttribute(QStringLiteral("name"), name);
        formatter.endSection();
    }
    formatter.endSection();
}

// The stored French and Italian pair of a typed name.
std::vector<kio::Translation> categoryTranslations(QString const &name)
{
    kio::Translation french;
    french.language = QLocale::French;
    french.text = name + QStringLiteral("-fr");
    kio::Translation italian;
    italian.language = QLocale::Italian;
    italian.text = name + QStringLiteral("-it");
    return { french, italian };
}

} // namespace

// The typed null pointers carry no object; their type tells the factory which interface to create.
// The environment is kept because setCategoryImage needs its factories later.
TestConsoleCategories::TestConsoleCategories(connectivity::Environment &environment, testconsole::Connector &connector)
    : TestConsoleResource(connector)
    , m_categories(environment.factories().productsFactory->createImp(static_cast<Categories *>(nullptr), this))
    , m_products(
          environment.factories().productsFactory->createImp(static_cast<kio::products::Products *>(nullptr), this))
    , m_environment(environment)
{
    TestConsoleApi &api = connector.api();

    // Wraps a member function for registration. The returned lambda copies both this and the
    // member pointer, so it stays usable after the local helper has gone out of scope. The object
    // itself must still exist when a command is dispatched.
    auto const bind = [this](void (TestConsoleCategories::*handler)(QStringList const &)) {
        return [this, handler](QStringList const &arguments) { (this->*handler)(arguments); };
    };
    api.registerCommand(QStringLiteral("showCategoriesConfig"), bind(&TestConsoleCategories::showCategoriesConfig), 0,
        QStringLiteral("print categories global configuration"));
    api.registerCommand(QStringLiteral("updateCategoriesConfig"), bind(&TestConsoleCategories::updateCategoriesConfig),
        3, QStringLiteral("<enabled> <rows> <columns>"));
    api.registerCommand(QStringLiteral("setDisplayedCategories"), bind(&TestConsoleCategories::setDisplayedCategories),
        1, QStringLiteral("<ids>"));
    api.registerCommand(QStringLiteral("showCategories"), bind(&TestConsoleCategories::showCategories), 0,
        QStringLiteral("print categories"));
    // The count has to agree with both the syntax text and the number of words createCategory
    // reads: one name, one type, one flag, two sizes and one word for all products.
    api.registerCommand(QStringLiteral("createCategory"), bind(&TestConsoleCategories::createCategory), 6,
        QStringLiteral("<name> <type> <isDisplayed> <rows> <columns> <products>"));
    api.registerCommand(QStringLiteral("updateCategory"), bind(&TestConsoleCategories::updateCategory), 7,
        QStringLiteral("<id> <name> <type> <isDisplayed> <rows> <columns> <products>"));
    api.registerCommand(
        QStringLiteral("deleteCategory"), bind(&TestConsoleCategories::deleteCategory), 1, QStringLiteral("<id>"));
    api.registerCommand(QStringLiteral("setCategoryImage"), bind(&TestConsoleCategories::setCategoryImage), 2,
        QStringLiteral("<id> <path>"));
}

void TestConsoleCategories::showCategoriesConfig(QStringList const &)
{
    Categories::Config const config = m_categories->config();
    ResponseFormatter formatter;
    formatter.beginSection(QStringLiteral("Categories global configuration"), QString());
    formatter.appendAttribute(QStringLiteral("enabled"), boolText(config.enabled));
    formatter.appendAttribute(QStringLiteral("rows"), QString::number(config.rows));
    formatter.appendAttribute(QStringLiteral("columns"), QString::number(config.columns));
    formatter.endSection();
    emit notifyString(formatter.text());
}

void TestConsoleCategories::updateCategoriesConfig(QStringList const &arguments)
{
    ArgParser parser(arguments);
    Categories::Config config;
    // The flag is read as a number: "1" is true, but the word "true" is no number, reads as 0 and
    // gives false. The number 256 is false too, as its low 8 bits are zero.
    config.enabled = parser.flag();
    // Only the low 8 bits are kept: 300 is stored as 44.
    config.rows = parser.byte();
    config.columns = parser.byte();
    m_categories->setConfig(config);
    emit notifyResult(true);
}

void TestConsoleCategories::setDisplayedCategories(QStringList const &arguments)
{
    ArgParser parser(arguments);
    std::vector<kio::products::AnyCategoryId> ids;
    // "3,-1,7" gives category 3, a default-constructed id for the empty place, and category 7. A
    // "0" is dropped from the list instead of leaving a place, so "0" alone passes an empty list.
    for (nonstd::optional<kio::CategoryDbId> const &id : parser.parseIdsOpt<kio::CategoryDbId>())
        ids.push_back(id ? kio::products::AnyCategoryId(*id) : kio::products::AnyCategoryId());
    m_categories->setDisplayedCategories(ids);
    emit notifyResult(true);
}

void TestConsoleCategories::showCategories(QStringList const &)
{
    auto const categories = m_categories->categories();
    ResponseFormatter formatter;
    // Without categories the products are not read at all, and the string emitted is empty.
    if (!categories.empty()) {
        // One listing of the products for the whole command.
        ProductList const products = m_products->products();
        for (auto const &entry : categories)
            printCategory(formatter, entry.first.id, entry.second, products);
    }
    emit notifyString(formatter.text());
}

void TestConsoleCategories::createCategory(QStringList const &arguments)
{
    ArgParser parser(arguments);
    Categories::Category category;
    category.name = parser.word();
    // The number is cast without a check against the known types; whether it is accepted is up to
    // the data model, and a std::exception thrown there is answered with "NOK" by TestConsoleApi.
    category.type = static_cast<Categories::Type>(parser.number());
    category.isDisplayed = parser.flag();
    category.rows = parser.byte();
    category.columns = parser.byte();
    category.products = parser.parseIdsOpt<kio::ProductDbId>();
    // No argument covers availability, so a new category starts as available.
    category.isAvailable = true;
    // An empty result means that no category was added; otherwise the new id is returned to the
    // client.
    auto const id = m_categories->addCategory(category);
    if (id)
        emit notifyResult(true, id->get());
    else
        emit notifyResult(false);
}

void TestConsoleCategories::updateCategory(QStringList const &arguments)
{
    ArgParser parser(arguments);
    std::int64_t const number = parser.signedNumber();
    // A positive number names a stored category. Zero, a negative number or a word that is not a
    // number selects the default-constructed key, so a category listed under that key can be
    // changed too.
    kio::products::AnyCategoryId const id = number > 0
        ? kio::products::AnyCategoryId(kio::CategoryDbId(static_cast<std::uint32_t>(number)))
        : kio::products::AnyCategoryId();
    auto const categories = m_categories->categories();
    auto const found = categories.find(id);
    if (found == categories.end()) {
        emit notifyResult(false);
        return;
    }
    // Starts from a copy of the stored category, so that fields without an argument, such as
    // isAvailable, keep their values. With "0 Drinks 1 1 2 3 5,-1" the default key gets the name
    // "Drinks", type 1, displayed, 2 rows, 3 columns, and product 5 followed by an empty place.
    Categories::Category category = found->second;
    category.name = parser.word();
    category.type = static_cast<Categories::Type>(parser.number());
    category.isDisplayed = parser.flag();
    category.rows = parser.byte();
    category.columns = parser.byte();
    category.products = parser.parseIdsOpt<kio::ProductDbId>();
    // Rebuilt from the new name, because the copied translations would still carry the old one:
    // "Drinks" gives "Drinks-fr" and "Drinks-it".
    category.translations = categoryTranslations(category.name);
    m_categories->updateCategory(id, category);
    emit notifyResult(true);
}

void TestConsoleCategories::deleteCategory(QStringList const &arguments)
{
    ArgParser parser(arguments);
    // Answers nothing, not even "OK".
    m_categories->removeCategory(kio::CategoryDbId(parser.number()));
}

void TestConsoleCategories::setCategoryImage(QStringList const &arguments)
{
    ArgParser parser(arguments);
    kio::CategoryDbId const id(parser.number());
    // Words are split at blanks, so a path containing one arrives as several words and fails the
    // argument count before this point.
    QString const path = parser.word();
    // The data model reads the file into the configuration: only a regular file of the images folder.
    std::unique_ptr<kio::staticsettings::Paths> const paths(m_environment.factories().staticSettingsFactory->createImp(
        static_cast<kio::staticsettings::Paths *>(nullptr), nullptr));
    // The canonical form is absolute and has links and ".." resolved, so both sides of the
    // comparison below are real locations. It is empty when the path does not exist, which is why
    // both results are tested for emptiness.
    QString const imagesFolder = QFileInfo(paths->playlistImages()).canonicalFilePath();
    QFileInfo const file(path);
    QString const canonical = file.canonicalFilePath();
    // The slash added to the folder keeps out neighbours that share its beginning: with the folder
    // "/data/images", "/data/images/a.png" passes and "/data/images-old/a.png" is refused. A file
    // in a subfolder passes as well. A directory fails the isFile test.
    if (imagesFolder.isEmpty() || canonical.isEmpty() || !QFileInfo(canonical).isFile()
        || !canonical.startsWith(imagesFolder + QLatin1Char('/'))) {
        emit notifyResult(false);
        return;
    }
    // The resolved path is handed on, not the typed one, so the data model receives the same
    // location that was checked.
    m_categories->setImagePath(id, QFileInfo(canonical));
    emit notifyResult(true);
}

} // namespace products
} // namespace resources
} // namespace testconsole
