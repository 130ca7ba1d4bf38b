import QtQml 2.15

// Hears whether an object's lastError changes while one of its stores runs: a store that applies its values and
// answers true but was not written tells it only there. The page calls begin(), the store, then end().
Connections {
    id: watch

    property bool running: false
    property bool told: false

    function begin() {
        told = false
        running = true
    }

    // Whether an error was told since begin().
    function end() {
        running = false
        return told
    }

    function onLastErrorChanged() {
        if (running)
            told = true
    }
}
