import QtQuick 2.15
import "../controls"

// The product grid of a category or of the whole catalogue.
SelectionBaseView {
    objectName: "ProductList"
}
