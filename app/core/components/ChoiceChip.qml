import QtQuick
import QtQuick.Controls
import Veltrasa

// One choice of a row of which exactly one is chosen: navy when chosen, outlined otherwise.
AbstractButton {
    id: chip
    property string label
    property bool chosen: false

    implicitWidth: chipText.implicitWidth + 32
    implicitHeight: 36
    focusPolicy: Qt.StrongFocus
    Accessible.name: chip.label
    Accessible.role: Accessible.RadioButton
    Accessible.checked: chip.chosen

    background: Rectangle {
        radius: 18
        color: chip.chosen ? AppTheme.navy : Theme.chipBackground
        border.width: chip.chosen ? 0 : (chip.visualFocus ? 2 : 1)
        border.color: chip.visualFocus ? AppTheme.orange : Theme.divider
    }
    contentItem: Text {
        id: chipText
        text: chip.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: chip.chosen ? "white" : Theme.text
    }
}
