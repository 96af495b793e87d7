import QtQuick
import QtQuick.Controls
import Veltrasa

// The background of a card that is tapped as a whole: lightly tinted under the pointer and
// outlined in orange while it has the keyboard focus.
Rectangle {
    id: background
    required property AbstractButton control

    radius: AppTheme.cardRadius
    color: background.control.hovered ? Qt.tint(Theme.surface, Qt.rgba(0.1, 0.24, 0.56, 0.04)) : Theme.surface
    border.color: background.control.visualFocus ? AppTheme.orange : Theme.divider
    border.width: background.control.visualFocus ? 2 : 1
}
