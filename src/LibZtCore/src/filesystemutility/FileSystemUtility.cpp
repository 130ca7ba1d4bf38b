#include "filesystemutility/FileSystemUtility.h"

FileSystemUtility::FileSystemUtility(QObject *parent)
    : QObject(parent)
{
}

FileSystemUtility::~FileSystemUtility() = default;
