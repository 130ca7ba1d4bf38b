#include "payment/protocol/ccicsi/CciCsiProtocolTranslator.h"

#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/ccicsi/CciCsiUtils.h"

CciCsiProtocolTranslator::CciCsiProtocolTranslator(QObject *parent)
    : AbstractProtocolTranslator(QStringLiteral("CCI"), parent)
{
}

CciCsiProtocolTranslator::~CciCsiProtocolTranslator()
{
    std::lock_guard<std::mutex> const locker(m_lock);
    m_partial.clear();
}

void CciCsiProtocolTranslator::expect(bool ackOnly)
{
    std::lock_guard<std::mutex> const locker(m_lock);
    m_partial.clear();
    m_ackOnly = ackOnly;
}

QByteArray CciCsiProtocolTranslator::requestFrame(char letter, QByteArray const &data)
{
    // Put together in one buffer: every exchange sends one.
    QByteArray frame;
    frame.reserve(data.size() + 6);
    frame.append(Stx).append(letter).append(data).append(Etx);
    frame.append(CciCsi::utils::createChecksum(QByteArray::fromRawData(frame.constData() + 1, frame.size() - 1)));
    frame.append(Etb);
    return frame;
}

bool CciCsiProtocolTranslator::answerData(QByteArray const &block, char letter, QByteArray *data)
{
    int const start = !block.isEmpty() && block.at(0) == Ack ? 1 : 0;
    QByteArray const frame = block.mid(start);
    // STX, letter, ETX, two check digits and ETB at least.
    if (frame.size() < 6 || frame.at(0) != Stx || frame.at(frame.size() - 1) != Etb
        || frame.at(frame.size() - 4) != Etx || frame.at(1) != letter)
        return false;
    QByteArray const body = frame.mid(1, frame.size() - 4);
    if (CciCsi::utils::createChecksum(body) != frame.mid(frame.size() - 3, 2))
        return false;
    if (data)
        *data = body.mid(1, body.size() - 2);
    return true;
}

QString CciCsiProtocolTranslator::blockText(QByteArray const &block)
{
    // Written straight in, as the hexadecimal printer writes it: a block of noise is mostly control bytes.
    static char const digits[] = "0123456789abcdef";
    QString text;
    text.reserve(block.size() * 4);
    for (char const c : block) {
        if (c > 0x20 && c < 0x7F) {
            text += QLatin1Char(c);
        } else {
            char const escaped[] = { '<', digits[quint8(c) >> 4], digits[quint8(c) & 0x0F], '>' };
            text += QLatin1String(escaped, 4);
        }
    }
    return text;
}

void CciCsiProtocolTranslator::onPollDataReady()
{
    InterfaceManager *const manager = interfaceManager();
    if (!manager)
        return;
    std::lock_guard<std::mutex> const locker(m_lock);
    quint8 byte = 0;
    while (manager->readByte(byte)) {
        m_partial.append(char(byte));
        bool const lone = m_partial.size() == 1;
        int const size = m_partial.size();
        // ETB ends a frame only after ETX and the two check digits.
        bool const complete = (lone && ((m_ackOnly && byte == quint8(Ack)) || byte == quint8(Nak)))
            || (byte == quint8(Etb) && size >= 6 && m_partial.at(size - 4) == Etx && m_partial.contains(Stx));
        if (complete || m_partial.size() >= MaxAnswerLength) {
            QByteArray const block = m_partial;
            m_partial.clear();
            // The block's text only for a record that is on: this runs for every answer on the line.
            if (manager->isTrafficLogged())
                manager->logString(name(), blockText(block), true);
            emit blockRead(block, !complete);
            return;
        }
    }
    manager->continueReception();
}
