import QtQuick 2.15

// The header's news ticker.
Item {
    id: ticker
}
