/*
 * Stores the text and announces validity only when it switches between empty and filled.
 */
#include "qrcode/QrCode.h"

void QrCode::setData(QString const &data)
{
    if (m_data == data)
        return;
    bool const wasValid = isValid();
    m_data = data;
    emit dataChanged(m_data);
    if (wasValid != isValid())
        emit isValidChanged(isValid());
}
