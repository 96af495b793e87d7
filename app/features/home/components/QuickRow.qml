pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Veltrasa

// Four quick chips of equal width, entering one after another.
RowLayout {
    id: row
    spacing: 10

    Repeater {
        model: HomeShortcutsModel { id: quick; group: HomeShortcutsModel.QuickStart }
        delegate: Item {
            id: entry
            required property int index
            required property string shortcutId
            required property string title
            required property string iconName
            required property color accent
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            implicitHeight: chip.implicitHeight

            EntranceFadeSlide {
                anchors.fill: parent
                index: entry.index
                QuickChip {
                    id: chip
                    objectName: "quickChip_" + entry.shortcutId
                    width: entry.width
                    text: entry.title
                    iconName: entry.iconName
                    tone: entry.accent
                    onClicked: quick.open(entry.index)
                }
            }
        }
    }
}
