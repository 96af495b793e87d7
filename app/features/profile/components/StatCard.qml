import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// A progress figure tapped as a whole: an icon in its colour, the value in bold, the label under it.
AbstractButton {
    id: card
    property string label
    property string value
    property string iconName
    property color accent: AppTheme.navy

    padding: 16
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.name: card.label + ": " + card.value

    background: TappableCardBackground { control: card }
    contentItem: ColumnLayout {
        spacing: 6
        MaterialIcon {
            Layout.alignment: Qt.AlignLeft
            name: card.iconName
            size: 28
            color: card.accent
        }
        Label {
            objectName: "statValue"
            Layout.fillWidth: true
            text: card.value
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.text
        }
        Label {
            Layout.fillWidth: true
            text: card.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: AppTheme.smallTextSize
            color: Theme.secondaryText
        }
    }
}
