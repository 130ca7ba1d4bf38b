import QtQuick 2.15
import com.zt 1.0

// A node of the recipe editor's own menu: the steps and the customisations.
MenuNode {
    availableToAllUsers: true
    canBeFavorite: false
}
