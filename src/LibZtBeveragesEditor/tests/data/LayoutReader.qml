import QtQml 2.2
import com.zt.beverageseditor 1.0

// Reads the layout helper's positions and a canister group's properties as a page does.
QtObject {
    id: reader

    property AbstractPhysicalLayoutHelper helper: null
    property CanisterGroup group: null

    readonly property var canisterPlaces: ["solubleCanister1", "solubleCanister2", "solubleCanister3",
        "solubleCanister4", "solubleCanister5", "solubleCanister6", "doorCanister", "drySugarCanister",
        "leftGroupLeftCanister", "leftGroupMiddleCanister", "leftGroupRightCanister", "rightGroupLeftCanister",
        "rightGroupMiddleCanister", "rightGroupRightCanister"]
    readonly property var pumpPlaces: ["fakeDrySugar", "rightGroupLeftPump", "rightGroupRightPump",
        "hotWaterLeftPump", "leftGroupRightPump", "leftGroupLeftPump", "mixerA", "mixerB", "mixerC", "mixerD",
        "mixerE", "mixerHotWater", "coldPumpMixerA", "coldPumpMixerB", "coldPumpMixerC", "coldPumpMixerD",
        "coldPumpMixerE", "cupOutletPump"]

    function describe(places, value) {
        var parts = []
        for (var i = 0; i < places.length; ++i) {
            var item = helper[places[i]]
            parts.push(places[i] + "=" + (item ? value(item) : "-"))
        }
        return parts.join(" ")
    }

    readonly property string canisters: helper ? describe(canisterPlaces, function(c) { return c.physicalOutput }) : ""
    readonly property string pumps: helper ? describe(pumpPlaces, function(p) { return p.output }) : ""
    readonly property string leftName: helper && helper.leftGroupLeftCanister ? helper.leftGroupLeftCanister.name : ""
    readonly property string configurationName: helper ? helper.configurationName : ""
    readonly property string flags: helper ? [helper.isFullInstant, helper.modificationNeedRestart,
        helper.canAddStandarHowWater, helper.canAddSeparateHotWater, helper.canAddCanister,
        helper.drySugarSelectable].join(",") : ""
    readonly property string lists: helper ? [helper.leftPossibleLayout.join("|"), helper.pumpsPossibleLayout.length,
        helper.canistersPossibleLayout.length, helper.coldPumpsPossibleList.join("|"),
        helper.possibleHotWaterValves.length].join(";") : ""

    readonly property string groupName: group ? group.canisterGroupName : ""
    readonly property int groupSize: group ? group.canisters.length : -1
    readonly property string groupNames: group ? group.canisterNames.join(",") : ""
    readonly property string selected: group && group.selectedCanister ? group.selectedCanister.name : "none"
    readonly property int kindCount: group ? group.canisterLogicalIds.length : -1

    function toLayout(name) { return helper.changeLeftLayout(name) }
    function clearRestart() { helper.modificationNeedRestart = false }
    function select(index) { return group.selectCanister(index) }
}
