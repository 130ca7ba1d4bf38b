#pragma once

#include "multimachines/commands/MultiMachineCommand.h"

#include "canbus/CanMessage.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QString>

// Helpers of the multi-machine frame tests: byte vectors written as hex text, received messages, and a
// record's fields as one line of text.
namespace multimachineframes {

// "00 0a ff" -> the three bytes; blanks are ignored.
QByteArray hex(char const *text);

// A message of CAN command 90 as the bus delivers it: data exactly the given bytes (length word included).
QSharedPointer<const CanMessage> received(QByteArray const &data, int command = 90);

// The record's id and fields, for example "3 selection 11 price 300".
QString describe(MultiMachines::Commands::MultiMachineCommand const *pRecord);

// The payload of an encoded message as hex text ("00 03 00 0b"), or "null".
QString payloadOf(CanMessage const *pMessage);

} // namespace multimachineframes
