#pragma once

#include "LogLineCatcher.h"
#include "LogModule.h"

#include <QString>

// Counting helpers over the lines a LogLineCatcher collected. An empty text matches every line.
int countLines(LogLineCatcher const &catcher, LogLevel::Level level, QString const &text);
int countLines(LogLineCatcher const &catcher, LogLevel::Level level, LogModule const &module, QString const &text);
bool hasLine(LogLineCatcher const &catcher, QString const &text);
