#pragma once

#include "payment/hi/HiDefines.h"
#include "ztpayment_export.h"

#include <QByteArray>
#include <QString>

// One readable traffic line per Hi frame: a hexadecimal head, the command's name and the frame's fields. They
// only read the frame and never fail.
namespace payment {
namespace hi {
namespace logs {

// isCommand: a frame from the device; otherwise an answer of the machine.
ZTPAYMENT_EXPORT QString frameToString(QByteArray const &frame, bool isCommand);
ZTPAYMENT_EXPORT QString commandFrameToString(QByteArray const &frame);
ZTPAYMENT_EXPORT QString answerFrameToString(QByteArray const &frame);

ZTPAYMENT_EXPORT QString stsAnswerFrameToString(QByteArray const &frame);
ZTPAYMENT_EXPORT QString steAnswerFrameToString(QByteArray const &frame);
ZTPAYMENT_EXPORT QString rtrCommandFrameToString(QByteArray const &frame);
ZTPAYMENT_EXPORT QString rtrAnswerFrameToString(QByteArray const &frame);
ZTPAYMENT_EXPORT QString rdpCommandFrameToString(QByteArray const &frame);
ZTPAYMENT_EXPORT QString rdpAnswerFrameToString(QByteArray const &frame);
ZTPAYMENT_EXPORT QString rtsCommandFrameToString(QByteArray const &frame);
ZTPAYMENT_EXPORT QString rtsAnswerFrameToString(QByteArray const &frame);
ZTPAYMENT_EXPORT QString wdpCommandFrameToString(QByteArray const &frame);
ZTPAYMENT_EXPORT QString wdpAnswerFrameToString(QByteArray const &frame);

ZTPAYMENT_EXPORT QString cmdCodeToString(HiDefines::HiProtCmd cmd);
ZTPAYMENT_EXPORT QString statusToString(HiDefines::HiProtDAStatus status);
ZTPAYMENT_EXPORT QString answerToString(HiDefines::HiProtAnswers answer);
ZTPAYMENT_EXPORT QString receiveDataTypeToString(HiDefines::HiReceiveDataType type);
ZTPAYMENT_EXPORT QString sendDataTypeToString(HiDefines::HiSendDataType type);

// ", " and the text.
ZTPAYMENT_EXPORT QString appendString(QString const &text);

} // namespace logs
} // namespace hi
} // namespace payment
