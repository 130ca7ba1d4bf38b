#include "LogCatcher.h"

#include "ZtAssert.h"
#include "multimachines/commands/DataTransmissionCommands.h"
#include "multimachines/commands/EVADTSCommands.h"
#include "multimachines/commands/MultiMachineCommand.h"
#include "multimachines/commands/RemoteDisplayCommands.h"
#include "multimachines/commands/RemoteTemperatureCommands.h"
#include "multimachines/commands/SlaveConfigurationCommands.h"
#include "multimachines/commands/VendCommands.h"

#include <QTest>

#include <functional>
#include <memory>
#include <type_traits>

using namespace MultiMachines;
using namespace MultiMachines::Commands;

using CommandPointer = std::shared_ptr<MultiMachineCommand>;
using CommandMaker = std::function<CommandPointer()>;
using CommandCopier = std::function<CommandPointer(const MultiMachineCommand &)>;
Q_DECLARE_METATYPE(CommandMaker)
Q_DECLARE_METATYPE(CommandCopier)

namespace {

template <typename T> CommandMaker maker()
{
    return [] { return std::make_shared<T>(); };
}

// Copy construction and assignment of the concrete class.
template <typename T> CommandCopier copier()
{
    return [](const MultiMachineCommand &source) {
        const auto &typed = dynamic_cast<const T &>(source);
        auto constructed = std::make_shared<T>(typed);
        T assigned;
        assigned = *constructed;
        return std::make_shared<T>(assigned);
    };
}

QString rowsText(const GrafRemoteBase &record)
{
    QStringList rows;
    for (const RowDescription &row : record.rows())
        rows << QStringLiteral("%1/%2/%3/%4/%5/%6")
                    .arg(row.row)
                    .arg(row.text)
                    .arg(row.lcdCommand)
                    .arg(row.parameter)
                    .arg(row.column)
                    .arg(row.length);
    return QStringLiteral("rows=[%1]").arg(rows.join(QLatin1Char(',')));
}

// The fields of any record as one line, read through its getters.
QString fieldsText(const MultiMachineCommand &command)
{
    if (auto *r = dynamic_cast<const VendRequest *>(&command))
        return QStringLiteral("selectionNumber=%1").arg(r->selectionNumber());
    if (auto *r = dynamic_cast<const VendDenied *>(&command))
        return QStringLiteral("selectionNumber=%1 price=%2").arg(r->selectionNumber()).arg(r->price());
    if (auto *r = dynamic_cast<const VendApproved *>(&command))
        return QStringLiteral("selectionNumber=%1 price=%2").arg(r->selectionNumber()).arg(r->price());
    if (auto *r = dynamic_cast<const VendSuccess *>(&command))
        return QStringLiteral("selectionNumber=%1 price=%2 status=%3")
            .arg(r->selectionNumber())
            .arg(r->price())
            .arg(int(r->status()));
    if (auto *r = dynamic_cast<const SelectionState *>(&command))
        return QStringLiteral("selectionNumber=%1 state=%2").arg(r->selectionNumber()).arg(int(r->state()));
    if (auto *r = dynamic_cast<const SendKey *>(&command))
        return QStringLiteral("keyCode=%1 text=%2").arg(int(r->keyCode())).arg(r->keyCodeToString());
    if (auto *r = dynamic_cast<const ConfigurationSlave *>(&command))
        return QStringLiteral("slaveAddress=%1 masterAddress=%2").arg(r->slaveAddress()).arg(r->masterAddress());
    if (auto *r = dynamic_cast<const EnableStringsOnCan *>(&command))
        return QStringLiteral("isEnabled=%1 targetAddress=%2").arg(r->isEnabled()).arg(r->targetAddress());
    if (auto *r = dynamic_cast<const SlavePayType *>(&command))
        return QStringLiteral("paymentSystemType=%1").arg(int(r->paymentSystemType()));
    if (auto *r = dynamic_cast<const CommParameter *>(&command))
        return QStringLiteral("paymentSystemParameter=%1").arg(int(r->paymentSystemParameter()));
    if (auto *r = dynamic_cast<const GetMachineOnCanReply *>(&command))
        return QStringLiteral("address=%1 name='%2' mode=%3 type=%4")
            .arg(r->address())
            .arg(r->name())
            .arg(int(r->mode()))
            .arg(int(r->type()));
    if (auto *r = dynamic_cast<const SlaveSoftwareRevisionReply *>(&command))
        return QStringLiteral("revision='%1'").arg(r->revision());
    if (auto *r = dynamic_cast<const OpenDataTransmission *>(&command))
        return QStringLiteral("dataDescription=%1 dataToSendLenght=%2")
            .arg(r->dataDescription())
            .arg(r->dataToSendLenght());
    if (auto *r = dynamic_cast<const DataTransmission *>(&command))
        return QStringLiteral("data=%1 dataLenght=%2").arg(QString::fromLatin1(r->data().toHex())).arg(r->dataLenght());
    if (auto *r = dynamic_cast<const BankMode *>(&command))
        return QStringLiteral("touchPatternMode=%1 masterImediateChange=%2")
            .arg(int(r->touchPatternMode()))
            .arg(r->masterImediateChange());
    if (auto *r = dynamic_cast<const Master4xx6xxSlavesTypesReply *>(&command))
        return QStringLiteral("selectionType=%1").arg(int(r->selectionType()));
    if (auto *r = dynamic_cast<const ErogateSelectionDirect *>(&command))
        return QStringLiteral("selection=%1").arg(r->selection());
    if (auto *r = dynamic_cast<const CheckSelectionForSuperMasterBank *>(&command))
        return QStringLiteral("selection=%1 isPromotion=%2").arg(r->selection()).arg(r->isPromotion());
    if (auto *r = dynamic_cast<const GrafRemoteBase *>(&command))
        return rowsText(*r);
    if (auto *r = dynamic_cast<const EVADTSDataFrame *>(&command))
        return QStringLiteral("frameNumber=%1 data=%2").arg(r->frameNumber).arg(QString::fromLatin1(r->data.toHex()));
    if (auto *r = dynamic_cast<const EVADTSSlaveEvent *>(&command))
        return QStringLiteral("dataLength=%1").arg(r->dataLength);
    if (auto *r = dynamic_cast<const EVADTSMasterConfig *>(&command))
        return QStringLiteral("mode=%1 text=%2").arg(int(r->mode())).arg(r->modeToString());
    if (auto *r = dynamic_cast<const EVADTSSlaveEventEnd *>(&command))
        return QStringLiteral("status=%1").arg(r->status);
    return QString();
}

// Gives every field of any record a value other than its default.
void fill(MultiMachineCommand &command)
{
    if (auto *r = dynamic_cast<VendRequest *>(&command)) {
        r->setSelectionNumber(42);
    } else if (auto *r = dynamic_cast<VendDenied *>(&command)) {
        r->setSelectionNumber(43);
        r->setPrice(150);
    } else if (auto *r = dynamic_cast<VendApproved *>(&command)) {
        r->setSelectionNumber(44);
        r->setPrice(70000); // held as given: the record does not know the wire width
    } else if (auto *r = dynamic_cast<VendSuccess *>(&command)) {
        r->setSelectionNumber(45);
        r->setPrice(-20);
        r->setStatus(r->status() == SelectionStatusFailed ? SelectionStatusSucceeded : SelectionStatusFailed);
    } else if (auto *r = dynamic_cast<SelectionState *>(&command)) {
        r->setSelectionNumber(46);
        r->setState(NotDispensing);
    } else if (auto *r = dynamic_cast<SendKey *>(&command)) {
        r->setKeyCode(RemoteDisplay::KeyEnter);
    } else if (auto *r = dynamic_cast<ConfigurationSlave *>(&command)) {
        r->setSlaveAddress(1313);
        r->setMasterAddress(769);
    } else if (auto *r = dynamic_cast<EnableStringsOnCan *>(&command)) {
        r->setEnabled(true);
        r->setTargetAddress(0xFFFF);
    } else if (auto *r = dynamic_cast<SlavePayType *>(&command)) {
        r->setPaymentSystemType(PaymentSystemMDB);
    } else if (auto *r = dynamic_cast<CommParameter *>(&command)) {
        r->setPaymentSystemParameter(static_cast<CommParameter::PaymentSystemParameter>(7));
    } else if (auto *r = dynamic_cast<GetMachineOnCanReply *>(&command)) {
        r->setAddress(0xFFFFFFFFu);
        r->setName(QStringLiteral("  CAFÉ €  "));
        r->setMode(MachineModeSlaveRQ6XX);
        r->setType(MachineTypeSnackAndFood);
    } else if (auto *r = dynamic_cast<SlaveSoftwareRevisionReply *>(&command)) {
        r->setRevision(QStringLiteral("RQ 1.02"));
    } else if (auto *r = dynamic_cast<OpenDataTransmission *>(&command)) {
        r->setDataDescription(ReceiveSelectionsNamesOnCan);
        r->setDataToSendLenght(270);
    } else if (auto *r = dynamic_cast<DataTransmission *>(&command)) {
        r->setData(QByteArray("\x00\x80\xff", 3));
    } else if (auto *r = dynamic_cast<BankMode *>(&command)) {
        r->setTouchPatternMode(BankMode::TouchPatternAll);
        r->setMasterImediateChange(true);
    } else if (auto *r = dynamic_cast<Master4xx6xxSlavesTypesReply *>(&command)) {
        r->setSelectionType(BaseSlaveMachine::SlaveSelectionType4XX);
    } else if (auto *r = dynamic_cast<ErogateSelectionDirect *>(&command)) {
        r->setSelection(79);
    } else if (auto *r = dynamic_cast<CheckSelectionForSuperMasterBank *>(&command)) {
        r->setSelection(10);
        r->setIsPromotion(true);
    } else if (auto *r = dynamic_cast<GrafRemoteBase *>(&command)) {
        r->appendRow({ 3, QStringLiteral("COFFEE"), 1000, 9, 4, 6 });
        r->appendRow({});
    } else if (auto *r = dynamic_cast<EVADTSDataFrame *>(&command)) {
        r->frameNumber = 65535;
        r->data = QByteArray("DXS*", 4);
    } else if (auto *r = dynamic_cast<EVADTSSlaveEvent *>(&command)) {
        r->dataLength = 270;
    } else if (auto *r = dynamic_cast<EVADTSMasterConfig *>(&command)) {
        r->setMode(EVADTSMasterConfig::RS232);
    } else if (auto *r = dynamic_cast<EVADTSSlaveEventEnd *>(&command)) {
        r->status = -3;
    }
}

// The soft assertions reported while it lives.
struct AssertionCatcher
{
    struct Assertion
    {
        QString condition;
        QString message;
        QString file;
        int line;
    };

    AssertionCatcher()
    {
        s_assertions.clear();
        installZtAssertionHandler(&AssertionCatcher::handle);
    }
    ~AssertionCatcher() { installZtAssertionHandler(nullptr); }

    static void handle(char const *condition, char const *message, char const *file, int line)
    {
        s_assertions.append(
            { QString::fromLocal8Bit(condition), QString::fromLocal8Bit(message), QString::fromLocal8Bit(file), line });
    }

    static QList<Assertion> s_assertions;
};

QList<AssertionCatcher::Assertion> AssertionCatcher::s_assertions;

RowDescription numberedRow(int number)
{
    RowDescription row;
    row.row = quint8(number);
    row.text = QStringLiteral("row %1").arg(number);
    return row;
}

// The display row numbers of the record, in list order.
QList<int> rowNumbers(const GrafRemoteBase &record)
{
    QList<int> numbers;
    for (const RowDescription &row : record.rows())
        numbers << row.row;
    return numbers;
}

const QString fullListMessage = QStringLiteral(
    "bool MultiMachines::Commands::GrafRemoteBase::insertRow(const MultiMachines::Commands::RowDescription&, int)"
    "maximum row's number reached. Can't insert more rows !");

} // namespace

class tst_MultiMachineCommands : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void copies_data() { defaults_data(); }
    void copies();
    void vendFailureIsVendSuccess();
    void evadtsTexts_data();
    void evadtsTexts();
    void appendData();
    void insertRow_data();
    void insertRow();
    void rowsOfBothForms();
};

void tst_MultiMachineCommands::defaults_data()
{
    QTest::addColumn<CommandMaker>("make");
    QTest::addColumn<CommandCopier>("copy");
    QTest::addColumn<int>("command");
    // -1 for a record that is no EVA-DTS command.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("fields");

    auto add = [](const char *name, CommandMaker make, CommandCopier copy, int command, const QString &fields,
                   int type = -1, const QString &typeText = QString()) {
        QTest::newRow(name) << make << copy << command << type << typeText << fields;
    };
#define ZT_RECORD(T) maker<T>(), copier<T>()
    add("MultiMachineCommand", ZT_RECORD(MultiMachineCommand), -1, QString());
    add("VendRequest", ZT_RECORD(VendRequest), 1, "selectionNumber=-1");
    add("VendDenied", ZT_RECORD(VendDenied), 2, "selectionNumber=-1 price=-1");
    add("VendApproved", ZT_RECORD(VendApproved), 3, "selectionNumber=-1 price=-1");
    add("VendSuccess", ZT_RECORD(VendSuccess), 4, "selectionNumber=-1 price=-1 status=0");
    add("VendFailure", ZT_RECORD(VendFailure), 5, "selectionNumber=-1 price=-1 status=128");
    add("SelectionState", ZT_RECORD(SelectionState), 9, "selectionNumber=-1 state=0");
    add("SendKey", ZT_RECORD(SendKey), 12, "keyCode=-1 text=INVALID KEY");
    add("ConfigurationSlave", ZT_RECORD(ConfigurationSlave), 13, "slaveAddress=-1 masterAddress=-1");
    add("EnableStringsOnCan", ZT_RECORD(EnableStringsOnCan), 14, "isEnabled=0 targetAddress=0");
    add("SlavePayType", ZT_RECORD(SlavePayType), 19, "paymentSystemType=5");
    add("CommParameter", ZT_RECORD(CommParameter), 22, "paymentSystemParameter=1");
    add("GetMachineOnCanReply", ZT_RECORD(GetMachineOnCanReply), 26, "address=0 name='' mode=-1 type=-1");
    add("GetMachineOnCanRequest", ZT_RECORD(GetMachineOnCanRequest), 27, QString());
    add("SlaveStartUp", ZT_RECORD(SlaveStartUp), 28, QString());
    add("WriteGrafRemote", ZT_RECORD(WriteGrafRemote), 31, "rows=[]");
    add("WritePrgGrafRemote", ZT_RECORD(WritePrgGrafRemote), 32, "rows=[]");
    add("SlaveSoftwareRevisionRequest", ZT_RECORD(SlaveSoftwareRevisionRequest), 33, QString());
    add("SlaveSoftwareRevisionReply", ZT_RECORD(SlaveSoftwareRevisionReply), 34, "revision=''");
    add("OpenDataTransmission", ZT_RECORD(OpenDataTransmission), 38, "dataDescription=-1 dataToSendLenght=-1");
    add("DataTransmission", ZT_RECORD(DataTransmission), 39, "data= dataLenght=0");
    add("CloseDataTransmission", ZT_RECORD(CloseDataTransmission), 40, QString());
    add("BankMode", ZT_RECORD(BankMode), 45, "touchPatternMode=0 masterImediateChange=0");
    add("Master4xx6xxSlavesTypesRequest", ZT_RECORD(Master4xx6xxSlavesTypesRequest), 46, QString());
    add("Master4xx6xxSlavesTypesReply", ZT_RECORD(Master4xx6xxSlavesTypesReply), 47, "selectionType=0");
    add("ErogateSelectionDirect", ZT_RECORD(ErogateSelectionDirect), 53, "selection=-1");
    add("UploadSelectionsStatusRequest", ZT_RECORD(UploadSelectionsStatusRequest), 54, QString());
    add("UploadSelectionsStatusReply", ZT_RECORD(UploadSelectionsStatusReply), 55, QString());
    add("CheckSelectionForSuperMasterBank", ZT_RECORD(CheckSelectionForSuperMasterBank), 56,
        "selection=-1 isPromotion=0");
    add("RemoteTemperatureRequest", ZT_RECORD(RemoteTemperatureRequest), 62, QString());
    add("RemoteTemperature", ZT_RECORD(RemoteTemperature), 63, QString());
    add("ForceExitFromEnergySaving", ZT_RECORD(ForceExitFromEnergySaving), 71, QString());
    add("EVADTSConfiguration", ZT_RECORD(EVADTSConfiguration), 23, QString(), 0, "configuration");
    add("EVADTSDataRequest", ZT_RECORD(EVADTSDataRequest), 23, QString(), 3, "data request");
    add("EVADTSDataFrame", ZT_RECORD(EVADTSDataFrame), 23, "frameNumber=-1 data=", 4, "data frame");
    add("EVADTSEnd", ZT_RECORD(EVADTSEnd), 23, QString(), 6, "end");
    add("EVADTSConfigurationRequest", ZT_RECORD(EVADTSConfigurationRequest), 23, QString(), 8,
        "configuration's request");
    add("EVADTSSlaveEvent", ZT_RECORD(EVADTSSlaveEvent), 23, "dataLength=0", 9, "slave event");
    add("EVADTSMasterConfig", ZT_RECORD(EVADTSMasterConfig), 23, "mode=0 text=Always", 10, "master configuration");
    add("EVADTSSlaveEventEnd", ZT_RECORD(EVADTSSlaveEventEnd), 23, "status=1", 11, "slave event end");
#undef ZT_RECORD
}

void tst_MultiMachineCommands::defaults()
{
    QFETCH(CommandMaker, make);
    QFETCH(int, command);
    QFETCH(int, type);
    QFETCH(QString, typeText);
    QFETCH(QString, fields);

    const CommandPointer record = make();
    QCOMPARE(record->command(), command);
    QCOMPARE(fieldsText(*record), fields);
    auto *evadts = dynamic_cast<const AbstractEVADTSCommand *>(record.get());
    QCOMPARE(evadts ? evadts->type() : -1, type);
    if (evadts) {
        QCOMPARE(evadts->typeToString(), typeText);
        QCOMPARE(AbstractEVADTSCommand::typeToString(type), typeText);
    }
}

// A filled record copied by construction and then by assignment keeps its id and every field; the copy and
// the original are deleted through the base class.
void tst_MultiMachineCommands::copies()
{
    QFETCH(CommandMaker, make);
    QFETCH(CommandCopier, copy);
    QFETCH(int, command);
    QFETCH(QString, fields);

    const CommandPointer original = make();
    fill(*original);
    const QString filled = fieldsText(*original);
    if (!fields.isEmpty())
        QVERIFY2(filled != fields, qPrintable(filled));

    const CommandPointer copied = copy(*original);
    QCOMPARE(copied->command(), command);
    QCOMPARE(fieldsText(*copied), filled);
    QCOMPARE(typeid(*copied), typeid(*original));
}

void tst_MultiMachineCommands::vendFailureIsVendSuccess()
{
    VendFailure failure;
    const VendSuccess &success = failure;
    QCOMPARE(success.command(), 5);
    QCOMPARE(success.status(), SelectionStatusFailed);

    const VendSuccess other(17);
    QCOMPARE(other.command(), 17);
    QCOMPARE(other.status(), SelectionStatusSucceeded);
    QCOMPARE(other.selectionNumber(), -1);
    QCOMPARE(other.price(), -1);
}

void tst_MultiMachineCommands::evadtsTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("status");

    const QStringList types = { "configuration", "frames count", "data ready", "data request", "data frame",
        "data reset", "end", "sequence error", "configuration's request", "slave event", "master configuration",
        "slave event end", "EVADTS commands" };
    const QStringList modes = { "Always", "IRDA", "RS232" };
    const QStringList statuses = { "success", "error", "in progress", "stop", "wait timeout", "states" };
    for (int value = -1; value <= 13; ++value)
        QTest::addRow("%d", value) << value << types.value(value, QStringLiteral("undefined")) << modes.value(value)
                                   << statuses.value(value, QStringLiteral("unknown/invalid"));
}

void tst_MultiMachineCommands::evadtsTexts()
{
    QFETCH(int, value);

    QTEST(AbstractEVADTSCommand::typeToString(value), "type");
    QTEST(EVADTSSlaveEventEnd::statusToString(value), "status");
    if (value >= 0 && value <= 3) { // the values an unsigned byte of the mode may bring that the test can hold
        const auto mode = static_cast<EVADTSMasterConfig::Mode>(value);
        QTEST(EVADTSMasterConfig::modeToString(mode), "mode");
        EVADTSMasterConfig record;
        record.setMode(mode);
        QTEST(record.modeToString(), "mode");
    }
}

void tst_MultiMachineCommands::appendData()
{
    DataTransmission record;
    record.setData(QByteArray("\x01\x02\x03", 3));
    record.appendData(0xFF);
    QCOMPARE(record.dataLenght(), 4);
    QCOMPARE(record.data(), QByteArray("\x01\x02\x03\xff", 4));

    // data() is a copy; setData replaces.
    QByteArray copy = record.data();
    copy[0] = 'x';
    QCOMPARE(record.data().at(0), '\x01');
    record.setData(QByteArray("\x00", 1));
    QCOMPARE(record.data(), QByteArray("\x00", 1));
    QCOMPARE(record.dataLenght(), 1);
}

void tst_MultiMachineCommands::insertRow_data()
{
    QTest::addColumn<int>("rowsBefore");
    // -2 appends.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QList<int>>("rowsAfter");
    // Empty when no assertion is reported.
    QTest::addColumn<QString>("assertion");

    const QString badIndex = QStringLiteral(
        "bool MultiMachines::Commands::GrafRemoteBase::insertRow(const MultiMachines::Commands::RowDescription&, int)"
        "row index %1 outside 0 to %2. Can't insert the row !");
    QTest::newRow("append to empty") << 0 << -2 << true << QList<int> { 100 } << QString();
    QTest::newRow("insert at 0 of two") << 2 << 0 << true << QList<int> { 100, 0, 1 } << QString();
    QTest::newRow("insert between") << 2 << 1 << true << QList<int> { 0, 100, 1 } << QString();
    QTest::newRow("insert at the end") << 2 << 2 << true << QList<int> { 0, 1, 100 } << QString();
    QTest::newRow("append the 8th") << 7 << -2 << true << QList<int> { 0, 1, 2, 3, 4, 5, 6, 100 } << QString();
    QTest::newRow("insert the 8th at 0") << 7 << 0 << true << QList<int> { 100, 0, 1, 2, 3, 4, 5, 6 } << QString();
    QTest::newRow("append a 9th") << 8 << -2 << false << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7 } << fullListMessage;
    QTest::newRow("insert a 9th at 0") << 8 << 0 << false << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7 } << fullListMessage;
    QTest::newRow("full and outside") << 8 << 20 << false << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7 } << fullListMessage;
    QTest::newRow("index -1") << 2 << -1 << false << QList<int> { 0, 1 } << badIndex.arg(-1).arg(2);
    QTest::newRow("index past the end") << 2 << 3 << false << QList<int> { 0, 1 } << badIndex.arg(3).arg(2);
    QTest::newRow("index 1 of empty") << 0 << 1 << false << QList<int> {} << badIndex.arg(1).arg(0);
}

void tst_MultiMachineCommands::insertRow()
{
    QFETCH(int, rowsBefore);
    QFETCH(int, index);
    QFETCH(bool, inserted);
    QFETCH(QList<int>, rowsAfter);
    QFETCH(QString, assertion);

    WritePrgGrafRemote record;
    for (int row = 0; row < rowsBefore; ++row)
        QVERIFY(record.appendRow(numberedRow(row)));

    AssertionCatcher assertions;
    LogCatcher log;
    const bool result = index == -2 ? record.appendRow(numberedRow(100)) : record.insertRow(numberedRow(100), index);
    QCOMPARE(result, inserted);
    QCOMPARE(rowNumbers(record), rowsAfter);
    QCOMPARE(record.rowCount(), rowsAfter.size());

    if (assertion.isEmpty()) {
        QVERIFY(AssertionCatcher::s_assertions.isEmpty());
        return;
    }
    QCOMPARE(AssertionCatcher::s_assertions.size(), 1);
    const AssertionCatcher::Assertion caught = AssertionCatcher::s_assertions.first();
    QCOMPARE(caught.condition, QString());
    QCOMPARE(caught.message, assertion);
    QVERIFY2(caught.file.endsWith(QLatin1String("commands/RemoteDisplayCommands.cpp")), qPrintable(caught.file));
    QVERIFY(caught.line > 0);
    QCOMPARE(log.count(assertion, LogLevel::Error), 1);
}

// Rows keep every field in both record forms, the defaults included; the limit is the same for both.
void tst_MultiMachineCommands::rowsOfBothForms()
{
    static_assert(std::is_same<decltype(GrafRemoteBase::s_maxRowCount), const quint8>::value, "8-bit limit");
    QCOMPARE(int(GrafRemoteBase::s_maxRowCount), 8);

    const RowDescription defaults;
    QCOMPARE(int(defaults.row), 255);
    QCOMPARE(int(defaults.column), 0);
    QCOMPARE(int(defaults.length), 22);
    QVERIFY(defaults.text.isEmpty());

    WriteGrafRemote plain;
    WritePrgGrafRemote programming;
    const RowDescription written { 7, QStringLiteral("TÉ €1,20"), int(RemoteDisplay::CmdStrShow), 200, 21, 1 };
    for (GrafRemoteBase *record :
        { static_cast<GrafRemoteBase *>(&plain), static_cast<GrafRemoteBase *>(&programming) }) {
        QVERIFY(record->appendRow(defaults));
        QVERIFY(record->insertRow(written, 0));
        QCOMPARE(rowsText(*record), QStringLiteral("rows=[7/TÉ €1,20/1000/200/21/1,255//0/0/0/22]"));
    }
    AssertionCatcher assertions;
    for (int row = 2; row < 8; ++row)
        QVERIFY(plain.appendRow(numberedRow(row)));
    QVERIFY(!plain.appendRow(defaults));
    QCOMPARE(plain.rowCount(), 8);
    QCOMPARE(programming.rowCount(), 2);
}

QTEST_GUILESS_MAIN(tst_MultiMachineCommands)
#include "tst_multimachinecommands.moc"
