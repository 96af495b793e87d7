import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// What every Qt Quick window with the Material style draws at least: a ground and a line of text.
Rectangle {
    color: Material.background

    Label {
        anchors.centerIn: parent
        text: "A bare window"
    }
}
