#pragma once

#include "datamodel/FolderListModelItem.h"
#include "ztcore_export.h"

// One listed entry of a FileSystemModel: the values of the tools' folder-list item, with isDisabled false.
class ZTCORE_EXPORT FileSystemModelItem : public tools::datamodel::FolderListModelItem
{
    Q_OBJECT

public:
    explicit FileSystemModelItem(QFileInfo const &info)
        : FolderListModelItem(info)
    {
    }
};
