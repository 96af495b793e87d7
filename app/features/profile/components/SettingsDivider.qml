import QtQuick
import QtQuick.Layouts
import Veltrasa

// The thin line between two rows of a settings card.
Rectangle {
    Layout.fillWidth: true
    Layout.leftMargin: 48
    Layout.rightMargin: 12
    implicitHeight: 1
    color: Theme.divider
}
