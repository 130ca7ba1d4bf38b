// links: ZtStatistics1
// max_len: 8192
// dict: evadts_text.dict
// A received EVA-DTS report as the text model reads it (EvadtsReport, EvadtsBlock, EvadtsDataElement), and the
// extractors' placement of elements (AbstractEvadtsExtr, AbstractEvadts::append).
//
// Input: an options byte (the maximum length of the extractors' values), then the report's bytes.
// Checks: one block per line and one element per field, holding the field's text; getBlocks lists exactly the
// blocks written with an identifier, the last one first; reading, writing and reading again gives the same
// blocks, and writing those gives the same text; an extractor named after a block and an element id places
// the value back into that element, cut to its maximum length; the element lookups of a read stay linear in
// the length of the report.
//
// ZT_FUZZ_WRITE_SEEDS=<folder> writes the seed inputs (the unit tests' reports) and exits.

#include "AuditFuzz.h"

#include "AbstractEvadtsExtr.h"
#include "evadts/EvadtsBlock.h"
#include "evadts/EvadtsDataElement.h"
#include "evadts/EvadtsReport.h"

#include <QHash>

namespace {

class ConstantExtractor : public AbstractEvadtsExtr
{
public:
    ConstantExtractor(QString const &name, QString const &value, int maxLength)
        : AbstractEvadtsExtr(
            name, ExtractorTypeConstant, value, QString(), maxLength, BaseEvadtsCustomizationSettings::Off)
    {
    }

    QString toStringFromRequest() override { return QString(); }
    QString toStringFromJson() override { return QString(); }
};

// The lines of a text, cut at LF, CR LF or a lone CR, the empty ones kept: positions and lengths.
QList<QPair<int, int>> linesOf(QString const &text)
{
    QList<QPair<int, int>> lines;
    QChar const *const data = text.constData();
    int const size = text.size();
    int start = 0;
    for (int i = 0; i < size; ++i) {
        ushort const c = data[i].unicode();
        if (c != '\r' && c != '\n')
            continue;
        lines.append({ start, i - start });
        if (c == '\r' && i + 1 < size && data[i + 1].unicode() == '\n')
            ++i;
        start = i + 1;
    }
    lines.append({ start, size - start });
    return lines;
}

// The same blocks: names, numbers and elements alike.
bool sameBlocks(EvadtsReport const &a, EvadtsReport const &b)
{
    QList<EvadtsBlock *> const first = a.getBlockList();
    QList<EvadtsBlock *> const second = b.getBlockList();
    if (first.size() != second.size())
        return false;
    for (int i = 0; i < first.size(); ++i) {
        EvadtsBlock const *x = first.at(i);
        EvadtsBlock const *y = second.at(i);
        if (x->name() != y->name() || x->number() != y->number() || x->elements().size() != y->elements().size())
            return false;
        for (size_t j = 0; j < x->elements().size(); ++j) {
            EvadtsDataElement const *e = x->elements().at(j).get();
            EvadtsDataElement const *f = y->elements().at(j).get();
            if (e->id() != f->id() || e->value() != f->value())
                return false;
        }
    }
    return true;
}

// One to three ASCII letters: a name an extractor's name can carry.
bool isPlainName(QString const &name)
{
    if (name.isEmpty() || name.size() > 3)
        return false;
    for (QChar const c : name) {
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    }
    return true;
}

void writeSeeds(QString const &folder);

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    fuzz::writeSeedsIfAsked(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    int const maxLength = input.byte() % 16;
    QByteArray const bytes = input.rest();

    EvadtsReport report;
    quint64 const stepsBefore = EvadtsBlock::lookupSteps();
    report.parseReport(bytes);
    quint64 const steps = EvadtsBlock::lookupSteps() - stepsBefore;
    FUZZ_CHECK(steps <= 2 * quint64(bytes.size() + 1), "the element lookups of a read stay linear in its length");

    // One block per line, one element per field.
    int const end = bytes.indexOf('\0');
    QString const read = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
    QList<QPair<int, int>> const lines = linesOf(read);
    QList<EvadtsBlock *> const blocks = report.getBlockList();
    FUZZ_CHECK(blocks.size() == lines.size(), "one block per line");
    QHash<QString, QList<EvadtsBlock *>> written;
    for (int i = 0; i < blocks.size(); ++i) {
        EvadtsBlock const *block = blocks.at(i);
        int const lineEnd = lines.at(i).first + lines.at(i).second;
        // The next separator of the line, or its end; the search stays within the line.
        auto const nextSeparator = [&read, lineEnd](int from) {
            int const found = read.midRef(from, lineEnd - from).indexOf(QLatin1Char('*'));
            return found < 0 ? lineEnd : from + found;
        };
        int field = nextSeparator(lines.at(i).first);
        QString const identifier = read.mid(lines.at(i).first, field - lines.at(i).first);
        size_t id = 0;
        while (field < lineEnd) {
            int const next = nextSeparator(field + 1);
            FUZZ_CHECK(id < block->elements().size(), "one element per field");
            EvadtsDataElement const *element = block->elements().at(id).get();
            FUZZ_CHECK(element->id() == int(id) + 1 && element->value() == read.midRef(field + 1, next - field - 1),
                "an element holds its field");
            ++id;
            field = next;
        }
        FUZZ_CHECK(id == block->elements().size(), "one element per field");
        written[identifier].prepend(blocks.at(i));
    }
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        FUZZ_CHECK(report.getBlocks(it.key()) == it.value(), "getBlocks lists an identifier's blocks, last first");

    // Written and read again: the same blocks, and the same text once more.
    QString const text = report.toString();
    EvadtsReport again;
    again.parseReport(text.toUtf8());
    FUZZ_CHECK(sameBlocks(again, report), "reading, writing and reading again gives the same blocks");
    FUZZ_CHECK(again.toString() == text, "writing the blocks read again gives the same text");

    // The extractors of a block's elements place each value back into it.
    auditfuzz::FuzzEvadts generator(0, QString());
    for (EvadtsBlock *block : blocks) {
        if (!isPlainName(block->name()) || block->number() < 0 || block->number() > 99999)
            continue;
        QString const identifier = block->name() + (block->number() > 0 ? QString::number(block->number()) : QString());
        generator.closeBlock();
        for (auto const &element : block->elements()) {
            if (element->id() > 99)
                break;
            ConstantExtractor extractor(identifier + QStringLiteral("%1").arg(element->id(), 2, 10, QLatin1Char('0')),
                element->value(), maxLength);
            FUZZ_CHECK(extractor.blockName() == block->name() && extractor.blockId() == block->number()
                    && extractor.dataId() == element->id(),
                "an extractor's name places its element");
            QString const value = extractor.toString();
            FUZZ_CHECK(value == (maxLength > 0 ? element->value().left(maxLength) : element->value()),
                "an extractor's value is cut to its maximum length");
            generator.append(
                element->value(), extractor.blockName(), extractor.blockId(), extractor.dataId(), QStringLiteral("0"));
        }
        if (block->elements().empty() || block->elements().back()->id() > 99)
            continue;
        EvadtsBlock expected(block->name(), block->number());
        for (auto const &element : block->elements())
            expected.setDataElement(element->id(), element->value().isNull() ? QStringLiteral("0") : element->value());
        EvadtsBlock *made = generator.currentBlock();
        FUZZ_CHECK(made && made->toString() == expected.toString(), "the extractors rebuild the block");
    }
    return 0;
}

namespace {

void writeSeed(QString const &path, QByteArray const &report, char options = 0)
{
    fuzz::writeFile(path, QByteArray(1, options) + report);
}

// The unit tests' reports: identifiers of two and three letters and with numbers, empty fields, line ends of
// every kind, a zero byte, UTF-8, repeated identifiers, a telemetry event and a read-out.
void writeSeeds(QString const &folder)
{
    auto path = [&folder](char const *name) { return folder + QLatin1Char('/') + QLatin1String(name); };
    writeSeed(path("dxs"), "DXS*X*VA*V0/6*1");
    writeSeed(path("numbers"), "G85*0a1f\r\nCA15*3");
    writeSeed(path("empty_field"), "PA1**150", 3);
    writeSeed(path("final_line_end"), "ST*001\r\n");
    writeSeed(path("line_ends"), "ST*1\r\r\nSE*1\nPA1*2\r");
    writeSeed(path("zero_byte"), QByteArray("ST*1\r\nSE*2\0PA1*9", 17));
    writeSeed(path("identifier_not_a_number"), "EA1X*a\r\nPA-1*b\r\nPA+2*c\r\nPA 3*d");
    writeSeed(path("utf8"),
        "PA1*1*Caf\xc3\xa9\r\n\xf0\x9f\x98\x80"
        "1*x");
    writeSeed(path("repeated"), "DXS*A\r\nPA1*first\r\nPA2*x\r\nPA1*second\r\n", 5);
    writeSeed(path("event"),
        "DXS*ZT00000042*VA*V0/6*1\r\nST*001*0001\r\nEA1*COLD_DOOR*240101*1200\r\n"
        "EA2*COLD_DOOR*1*1**1\r\nG85*1a2b\r\nSE*5*0001\r\nDXE*1*1\r\n");
    QByteArray readout = "DXS*ZT00000042*VA*V0/6*1\r\nST*001*0001\r\nID1*ZT000042**1234\r\n";
    for (int i = 1; i <= 20; ++i)
        readout += "PA1*" + QByteArray::number(i) + "*" + QByteArray::number(100 + 5 * i) + "\r\nPA2*"
            + QByteArray::number(i * 3) + "*" + QByteArray::number(i * 300) + "\r\n";
    readout += "G85*c0ff\r\nSE*44*0001\r\nDXE*1*1\r\n";
    writeSeed(path("readout"), readout, 8);
    writeSeed(path("long_line"), "PA1" + QByteArray(600, '*') + "\r\n" + QByteArray(300, '*'));
    // Found by the fuzzer: a name that would have parted a character outside the BMP.
    writeSeed(path("surrogate_in_name"),
        "PA1*1*Caf\xc3\xa9\r\x0e\xf0\x9f\x98\x80"
        "1*x");
}

} // namespace
