import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// A page's floating action: an icon and its label on a pill in `accent`. The page places it.
RoundButton {
    id: button
    property string iconName
    property color accent: AppTheme.navy

    height: 56
    leftPadding: 18
    rightPadding: 22
    highlighted: true
    Material.accent: button.accent
    Material.elevation: 6
    Accessible.name: button.text

    contentItem: RowLayout {
        spacing: 8
        MaterialIcon {
            name: button.iconName
            size: 22
            color: button.enabled ? AppTheme.inkOn(button.accent) : Theme.secondaryText
        }
        Label {
            text: button.text
            font.pixelSize: AppTheme.buttonLabelSize
            font.weight: Font.DemiBold
            color: button.enabled ? AppTheme.inkOn(button.accent) : Theme.secondaryText
        }
    }
}
