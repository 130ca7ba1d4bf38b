import QtQuick 2.15
import com.zt 1.0

// Sends a ".stp" set-up file chosen on the USB stick to an RQ slave.
SlaveMachinesRQSetupExport {
    importMode: true
}
