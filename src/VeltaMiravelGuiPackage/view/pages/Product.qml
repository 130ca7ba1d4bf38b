import QtQuick 2.15
import "../controls"

// The product page.
SelectionBaseView {
    objectName: "Product"
}
