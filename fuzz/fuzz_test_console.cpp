// links: ZtConnectivity1
// sources: ../src/LibZtConnectivity/tests/common/FakeFactories.h
// max_len: 4096
// The test console's framing, command registry and five resources over fakes of the interface API that may
// refuse by throwing: the input's first bytes choose the fakes' answers and the delivery splits (and may stretch
// the payload past the line limit); the payload arrives in those splits, one line taken per delivery as the
// socket's readiness notifications take it. Tavlo signals are raised from the same bytes.
// Checks: no crash, leak or escaping exception; every text reply is a syntax reply or a listing of the
// formatter's lines, every result line is "OK", "OK <n>" or "NOK"; a handler sees exactly its registered number
// of words; the framing declares a line too long exactly when more than 64 KiB come without a line feed.

#include "FakeFactories.h"
#include "FuzzSupport.h"

#include "common/Manager.h"
#include "testconsole/Connector.h"
#include "testconsole/TestConsoleInterface.h"
#include "testconsole/resources/products/TestConsoleBeverages.h"
#include "testconsole/resources/products/TestConsoleCategories.h"
#include "testconsole/resources/products/TestConsoleCustomizations.h"
#include "testconsole/resources/products/TestConsoleRecipes.h"
#include "testconsole/resources/tavlo/TestConsoleTavlo.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>

#include <memory>

namespace {

using testconsole::TestConsoleInterface;

// One instance serves the whole run. Only replies and probeMiscount belong to a single command;
// the other members are set up once in console() and stay as they are.
struct Console
{
    FakeFactories factories;
    std::unique_ptr<connectivity::Manager> manager;
    // Borrowed from manager and not deleted here, so it is valid only as long as manager is.
    testconsole::Connector *connector = nullptr;
    std::vector<std::unique_ptr<QObject>> resources;
    // Everything the console answered to the current command, each reply followed by a 0x01 byte.
    // The byte is what lets checkReplies tell several replies apart, since one text reply may
    // itself hold many lines.
    QByteArray replies;
    bool probeMiscount = false;
};

// The static local runs the lambda on the first call only. The object is never deleted, so no
// destructor runs at exit, and the static pointer keeps it reachable for a leak checker.
Console &console()
{
    static Console *instance = [] {
        auto *created = new Console;
        // Has to come before the Manager is built, so that the run does not depend on what the
        // calling environment has set.
        qunsetenv("KIO_ENABLE_TEST_CONSOLE");
        created->manager = std::make_unique<connectivity::Manager>(created->factories, nullptr);
        // The cast gives null both for a missing connector and for one of another type; the check
        // below has to come before environment() is called on it.
        created->connector = qobject_cast<testconsole::Connector *>(
            created->manager->connector(connectivity::ConnectorId::TestConsole));
        FUZZ_CHECK(created->connector, "the console exists");
        connectivity::Environment &environment = created->connector->environment();
        using namespace testconsole::resources;
        created->resources.emplace_back(new products::TestConsoleRecipes(environment, *created->connector));
        created->resources.emplace_back(new products::TestConsoleBeverages(environment, *created->connector));
        created->resources.emplace_back(new products::TestConsoleCustomizations(environment, *created->connector));
        created->resources.emplace_back(new products::TestConsoleCategories(environment, *created->connector));
        created->resources.emplace_back(new tavlo::TestConsoleTavlo(environment, *created->connector));
        testconsole::TestConsoleApi &api = created->connector->api();
        QObject::connect(&api, &testconsole::TestConsoleApi::notifyString, [created](QString const &text) {
            QByteArray const bytes = text.toLatin1();
            FUZZ_CHECK(bytes.size() == text.size(), "one Latin-1 byte per character");
            created->replies += bytes;
            created->replies += '\x01';
        });
        // The result goes through the real encoder, so checkReplies sees the encoded bytes and not
        // just the two arguments.
        QObject::connect(&api, &testconsole::TestConsoleApi::notifyResult,
            [created](bool ok, nonstd::optional<std::uint32_t> number) {
                created->replies += TestConsoleInterface::encodeResult(ok, number);
                created->replies += '\x01';
            });
        // Registers probe0 to probe8, each with its own number as the expected word count. The
        // lambda outlives the loop, so count has to be captured by value.
        for (int count = 0; count <= 8; ++count) {
            api.registerCommand(
                QStringLiteral("probe%1").arg(count),
                [created, count](QStringList const &words) {
                    // Only recorded here; the check follows once onCommandReceived has returned.
                    if (words.size() != count)
                        created->probeMiscount = true;
                },
                count, QStringLiteral("probe"));
        }
        return created;
    }();
    return *instance;
}

// The catalogue is shared by the whole process, so what one input changes is still there for the
// next unless it is reset.
FakeCatalogue &data() { return FakeCatalogue::instance(); }

// A catalogue for the listings to walk, with dangling ids among the lists.
void fillCatalogue()
{
    // Throughout this function id 1 has an entry and id 9 has none, so each list with both leads a
    // listing through a lookup that succeeds and one that fails.
    kio::products::Recipes::Recipe recipe;
    recipe.name = QStringLiteral("Latte");
    recipe.steps = { kio::RecipeStepDbId(1u), kio::RecipeStepDbId(9u) };
    recipe.customizations = { kio::CustomizationDbId(1u), kio::CustomizationDbId(9u) };
    data().recipes[kio::RecipeDbId(1u)] = recipe;
    kio::products::Recipes::Step step;
    // The first escape is a Latin-1 character and the second, U+20AC, is not, so a listing meets
    // both kinds.
    step.description = QStringLiteral("d\u00e9caf \u20ac");
    step.ingredients = { kio::RecipeStepIngredientDbId(1u), kio::RecipeStepIngredientDbId(9u) };
    data().steps[kio::RecipeStepDbId(1u)] = step;
    data().ingredients[kio::RecipeStepIngredientDbId(1u)].name = QStringLiteral("Cocoa");
    kio::products::Customizations::Customization customization;
    customization.name = QStringLiteral("Sugar");
    customization.adjustments = { kio::CustomizationAdjustmentDbId(1u), kio::CustomizationAdjustmentDbId(9u) };
    data().customizations[kio::CustomizationDbId(1u)] = customization;
    // The subscript alone inserts a default adjustment, which is enough for id 1 to be found.
    data().adjustments[kio::CustomizationAdjustmentDbId(1u)];
    kio::products::Categories::Category category;
    category.name = QStringLiteral("Hot");
    // The empty entry in the middle is a position without a product, a different case from the
    // dangling 9.
    category.products = { kio::ProductDbId(1u), nonstd::nullopt, kio::ProductDbId(9u) };
    data().categories[kio::products::AnyCategoryId(kio::CategoryDbId(1u))] = category;
    data().categories[kio::products::AnyCategoryId()] = category;
    data().products[kio::ProductDbId(1u)].name = QStringLiteral("Espresso");
    data().products[kio::ProductDbId(1u)].itemNumber = 5;
}

// A text reply: the registry's help or lines of the listing formatter, each ended by a line feed.
void checkText(QByteArray const &text)
{
    if (text.isEmpty())
        return;
    FUZZ_CHECK(text.endsWith('\n'), "a text reply ends in a line feed");
    // Only the beginning of a registry reply is compared; the lines after it are not held to the
    // listing pattern.
    if (text.startsWith("Invalid command received\nValid commands:\n")
        || text.startsWith("Invalid syntax for command "))
        return;
    // Indentation goes in steps of three spaces before the bullet: " * a: b" and "    - a: b"
    // match, while "  * a: b" does not. The value after the colon and space may be empty.
    static QRegularExpression const listingLine(QStringLiteral("^(   )*( \\* | - )[^\\n]*: [^\\n]*$"));
    // The last line feed is cut off first, otherwise split would give an empty last line, which
    // the pattern refuses. An empty line in the middle is refused too.
    for (QByteArray const &line : text.left(text.size() - 1).split('\n'))
        FUZZ_CHECK(listingLine.match(QString::fromLatin1(line)).hasMatch(), "a listing line");
}

void checkReplies(QByteArray const &replies)
{
    static QRegularExpression const resultLine(QStringLiteral("^(OK( [0-9]+)?|NOK)\\n$"));
    QList<QByteArray> parts = replies.split('\x01');
    // Each reply ends with 0x01, so the piece after the last one is empty and is dropped. Without
    // replies split still gives one empty piece, so removeLast has something to remove and the
    // loop runs zero times.
    parts.removeLast();
    for (QByteArray const &part : parts) {
        if (resultLine.match(QString::fromLatin1(part)).hasMatch())
            continue;
        checkText(part);
    }
}

// The same byte picks the signal and its value, which limits the combinations: state changes use
// only states 1, 5, 9 and 13, and selections only items 2 and 6. A choice of 7 raises nothing.
void raiseTavlo(uint8_t choice, QByteArray const &bytes)
{
    switch (choice % 4) {
    case 0:
        emit data().tavlo->fileFromDevice(static_cast<kio::payment::Tavlo::FileType>(choice % 5), bytes);
        break;
    case 1:
        // Set before the signal, so that a slot reading the state sees the new one.
        data().state = static_cast<kio::misc::States::State>(choice % 16);
        emit data().states->stateChanged();
        break;
    case 2: {
        kio::connectivity::RemoteSelection selection;
        selection.itemNumber = choice % 8;
        emit data().tavlo->remoteSelection(selection);
        break;
    }
    default:
        break;
    }
    // Outside the switch, so the files are checked even when no signal was raised.
    for (auto const &file : data().sentFiles) {
        FUZZ_CHECK(file.first != kio::payment::Tavlo::FileType::PricesTable, "only configurations are sent");
        FUZZ_CHECK(file.second.startsWith("Configuration-"), "a configuration starts with its name");
    }
}

void writeSeeds(QString const &folder)
{
    QStringList const lines = { QStringLiteral("showRecipes"), QStringLiteral("showRecipe 1"),
        QStringLiteral("showStep 1"), QStringLiteral("showIngredient 1"), QStringLiteral("reorderRecipeSteps 1 1,3"),
        QStringLiteral("createRecipe Latte 0 0"), QStringLiteral("createStep Milk 4 150 200 7"),
        QStringLiteral("createIngredient Cocoa 5 2 3 70 90 50"), QStringLiteral("updateRecipe 1 n 1,,2 0"),
        QStringLiteral("updateStep 1 Strong 40 60"), QStringLiteral("updateIngredient 1 1 Caramel 3 70 90"),
        QStringLiteral("deleteRecipe 1"), QStringLiteral("deleteStep 1 1"), QStringLiteral("deleteIngredient 1 1"),
        QStringLiteral("showCustomization 1"), QStringLiteral("showAdjustment 1"),
        QStringLiteral("createCustomization 9 1 0 Sugar 260 3 2 1"),
        QStringLiteral("createPowderAdjustment 1 1 3 10 90"), QStringLiteral("createWaterAdjustment 1 1 4 20 80"),
        QStringLiteral("deleteCustomization 1"), QStringLiteral("deleteAdjustment 1"),
        QStringLiteral("showCategoriesConfig"), QStringLiteral("updateCategoriesConfig 1 3 4"),
        QStringLiteral("setDisplayedCategories 3,-1,5"), QStringLiteral("showCategories"),
        QStringLiteral("createCategory Hot 1 1 2 3 3,,5"), QStringLiteral("updateCategory 0 Cold 2 1 3 4 9"),
        QStringLiteral("deleteCategory 4"), QStringLiteral("setCategoryImage 1 /tmp/x.png"),
        QStringLiteral("showBeverages"), QStringLiteral("createBeverage Mocha 1"),
        QStringLiteral("createBeverageJug a 1 1 1 2 1"), QStringLiteral("foo"), QStringLiteral("probe3 a  b"),
        QStringLiteral("showRecipe  3") };
    int index = 0;
    for (QString const &line : lines) {
        // Choices: nothing thrown, ids returned, the Tavlo choice, splits of a few bytes.
        QByteArray const seed = QByteArray("\x00\x01\x03\x07", 4) + line.toUtf8() + "\r\nshowRecipe 1\n";
        fuzz::writeFile(QDir(folder).filePath(QStringLiteral("seed_%1").arg(index++)), seed);
    }
    // The explicit length keeps the zero bytes. 0x80 asks for stretching, and the text has no line
    // feed, so it grows into one overlong line.
    fuzz::writeFile(QDir(folder).filePath(QStringLiteral("seed_long")), QByteArray("\x80\x00\x00\x05", 4) + "abc def ");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    fuzz::writeSeedsIfAsked(writeSeeds);
    // Built before the first input, so a missing connector shows at startup and not as the fault
    // of some input.
    console();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *bytes, size_t size)
{
    Console &state = console();
    fuzz::Input input(bytes, size);
    // The order of these four reads is the input format; writeSeeds and any saved input depend on
    // it.
    uint8_t const mode = input.byte();
    uint8_t const answers = input.byte();
    uint8_t const tavloChoice = input.byte();
    uint8_t const splitSeed = input.byte();
    // Clears what the previous input left, so an input gives the same result alone as in a long
    // run. The answers are set after the reset, which therefore cannot undo them.
    data().resetData();
    data().logLines.clear();
    data().customLines.clear();
    fillCatalogue();
    data().throwOnCall = (answers & 1) != 0;
    // The whole byte becomes the id, so it is never 0: 6 gives id 6 without throwing, 3 gives id 3
    // and throws, 1 throws and gives no id.
    data().nextId = (answers & 2) ? nonstd::optional<std::uint32_t>(answers) : nonstd::nullopt;
    QByteArray payload = input.rest();
    // Stretched past the line limit when asked.
    if ((mode & 0x80) && !payload.isEmpty()) {
        // A copy, so the payload grows by one unit per round and does not double. An empty unit
        // would never end the loop, hence the condition above.
        QByteArray const unit = payload;
        while (payload.size() <= TestConsoleInterface::MaximumLineLength + 1)
            payload += unit;
    }

    fuzz::Splitter splitter { splitSeed };
    // Bytes received but not yet taken, as in a socket's receive buffer; a line may need many
    // deliveries to complete.
    QByteArray pending;
    int position = 0;
    bool closed = false;
    while (position < payload.size() && !closed) {
        // Each delivery searches pending from its start, so 64 KiB in tiny pieces would be slow;
        // 4096 bytes at a time needs about 17 rounds.
        int const length = (mode & 0x80) ? 4096 : splitter.next();
        pending += payload.mid(position, length);
        // May pass the end of the payload, as mid cuts the last piece short; the loop condition
        // allows for it.
        position += length;
        // One line per delivery, as one per readiness notification.
        QBuffer buffer(&pending);
        FUZZ_CHECK(buffer.open(QIODevice::ReadOnly), "buffer opens");
        QStringList words;
        TestConsoleInterface::ReadResult const result = TestConsoleInterface::readCommand(buffer, words);
        int const lineFeed = pending.indexOf('\n');
        // The index of the line feed is the length of the line before it. A line of exactly the
        // limit is accepted and one byte more is too long, whether or not its line feed has
        // arrived.
        bool const tooLong = lineFeed < 0 ? pending.size() > TestConsoleInterface::MaximumLineLength
                                          : lineFeed > TestConsoleInterface::MaximumLineLength;
        FUZZ_CHECK((result == TestConsoleInterface::ReadResult::LineTooLong) == tooLong, "the line limit");
        // With the check above this settles all outcomes: any other result may come only while a
        // line within the limit is still incomplete.
        FUZZ_CHECK((result == TestConsoleInterface::ReadResult::Line) == (!tooLong && lineFeed >= 0), "a whole line");
        if (result == TestConsoleInterface::ReadResult::LineTooLong) {
            closed = true;
            break;
        }
        // Read before close, which resets the position to 0. The buffer works directly on pending,
        // so it is closed before the bytes are removed.
        qint64 const consumed = buffer.pos();
        buffer.close();
        pending.remove(0, int(consumed));
        if (result != TestConsoleInterface::ReadResult::Line)
            continue;
        FUZZ_CHECK(!words.isEmpty(), "a line gives at least one word");
        // Cleared right before the command, so the checks below see only its own replies and
        // nothing that raiseTavlo added after the previous one.
        state.replies.clear();
        state.probeMiscount = false;
        state.connector->api().onCommandReceived(words);
        FUZZ_CHECK(!state.probeMiscount, "a handler sees its registered number of words");
        checkReplies(state.replies);
        // Comes once per complete line, so a payload without one raises no signal. The fakes still
        // throw here if the input asked for it.
        raiseTavlo(tavloChoice, words.join(QLatin1Char(' ')).toUtf8());
    }
    return 0;
}
