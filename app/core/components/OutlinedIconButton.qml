import QtQuick
import QtQuick.Controls
import Veltrasa

// A full-width outlined button with an icon before its label, in the emphasis colour.
Button {
    id: button
    property string iconName

    implicitHeight: 52
    flat: true
    Accessible.name: button.text
    background: Rectangle {
        radius: AppTheme.buttonRadius
        color: button.hovered ? Qt.rgba(Theme.emphasis.r, Theme.emphasis.g, Theme.emphasis.b, 0.06) : "transparent"
        border.width: AppTheme.outlinedBorderWidth
        border.color: Theme.emphasis
    }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 8
            MaterialIcon { name: button.iconName; size: 20; color: Theme.emphasis; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: button.text
                textFormat: Text.PlainText
                font.pixelSize: AppTheme.buttonLabelSize
                font.weight: Font.Bold
                color: Theme.emphasis
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
