import QtQuick 2.15

// A loader that reports a failed load on the console.
Loader {
    onStatusChanged: {
        if (status === Loader.Error)
            console.error("ZTLoader: cannot load", source)
    }
}
