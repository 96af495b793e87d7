import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// A card's heading: a coloured icon and the bold title, with room for something at the end.
RowLayout {
    id: heading
    property string iconName
    property color tone
    property string title
    default property alias trailing: end.data

    spacing: 10
    MaterialIcon { name: heading.iconName; size: 22; color: heading.tone }
    Label {
        Layout.fillWidth: true
        text: heading.title
        elide: Text.ElideRight
        color: Theme.text
        font.pixelSize: AppTheme.cardTitleSize
        font.weight: Font.Bold
    }
    Item { id: end; implicitWidth: childrenRect.width; implicitHeight: childrenRect.height }
}
