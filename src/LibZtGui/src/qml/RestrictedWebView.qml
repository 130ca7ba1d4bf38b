import QtQuick 2.15
import QtWebEngine 1.10

// A web view that takes no input: only its own load, reloads and other navigation are followed, and a page
// whose certificate fails verification does not load.
WebEngineView {
    enabled: false

    onCertificateError: function(error) {
        error.rejectCertificate()
    }
    onNavigationRequested: function(request) {
        var own = request.navigationType === WebEngineNavigationRequest.TypedNavigation
                && request.url.toString() === url.toString()
        var followed = request.navigationType === WebEngineNavigationRequest.ReloadNavigation
                || request.navigationType === WebEngineNavigationRequest.OtherNavigation
        request.action = own || followed ? WebEngineNavigationRequest.AcceptRequest
                                         : WebEngineNavigationRequest.IgnoreRequest
    }
}
