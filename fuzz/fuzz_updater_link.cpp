// links: ZtCore1
// max_len: 4096
// The updater link's decoder (UpdaterStatus::decode) on either end of the link, fed the byte stream whole and
// in arbitrary splits.
//
// Input: a side byte (even: application, odd: updater), a split seed byte, the stream.
// Checks: a split stream gives the same state and the same signals as the whole one; no received value can
// put a line feed into a message that the object sends afterwards (one line per parameters message, one per
// status record).

#include "FuzzSupport.h"

#include "updater/UpdaterStatus.h"

#include <QObject>

namespace {

// The state of one object and the signals it emitted, as text.
class Observed
{
public:
    explicit Observed(UpdaterStatus &status)
        : m_status(status)
    {
        QObject::connect(&status, &UpdaterStatus::_updateParametersChanged, [this] { m_signals += 'p'; });
        QObject::connect(&status, &UpdaterStatus::updatesInfoChanged, [this] { m_signals += 'i'; });
        QObject::connect(&status, &UpdaterStatus::updatingValueChanged, [this] { m_signals += 'u'; });
        QObject::connect(&status, &UpdaterStatus::newUpdateResultReceived, [this] { m_signals += 'r'; });
        QObject::connect(&status, &UpdaterStatus::newUpdateParametersReceived, [this] { m_signals += 'n'; });
        QObject::connect(&status, &UpdaterStatus::applicationVersionChanged,
            [this](QString const &version) { m_signals += "v" + version.toUtf8(); });
        QObject::connect(&status, &UpdaterStatus::commandMessageReceived,
            [this](QByteArray const &command) { m_signals += "c" + command; });
    }

    QByteArray text() const
    {
        QByteArray state = m_status.encodeStatus() + m_status.encodeUpdateParameters();
        for (UpdaterStatus::UpdateInfo const *info : m_status.updateInfoList())
            state += info->currentVersion.toUtf8() + '|';
        state += QByteArray::number(m_status.updatingState()) + '|' + QByteArray::number(m_status.updatingProgress())
            + '|' + QByteArray::number(m_status.lastResult());
        return state + '#' + m_signals;
    }

private:
    UpdaterStatus &m_status;
    QByteArray m_signals;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *data, size_t size)
{
    fuzz::Input input(data, size);
    UpdaterStatus::Side const side = input.byte() % 2 ? UpdaterStatus::UpdaterSide : UpdaterStatus::ApplicationSide;
    fuzz::Splitter split { input.byte() };
    QByteArray const stream = input.rest();
    if (stream.isEmpty())
        return 0;

    UpdaterStatus whole(side);
    Observed wholeObserved(whole);
    whole.decode(stream);

    UpdaterStatus pieces(side);
    Observed piecesObserved(pieces);
    for (int pos = 0; pos < stream.size();) {
        int const chunk = split.next();
        pieces.decode(stream.mid(pos, chunk));
        pos += chunk;
    }
    FUZZ_CHECK(piecesObserved.text() == wholeObserved.text(), "a split stream decodes as the whole one");

    FUZZ_CHECK(whole.encodeUpdateParameters().count('\n') == 1, "the parameters stay one line");
    FUZZ_CHECK(whole.encodeStatus().count('\n') == whole.updateInfoList().size(), "one status line per record");
    return 0;
}
