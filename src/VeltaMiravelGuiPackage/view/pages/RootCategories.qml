import QtQuick 2.15
import "../controls"

// The category grid.
SelectionBaseView {
    objectName: "RootCategories"
}
