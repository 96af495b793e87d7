pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// A single-choice segmented control: equal segments with an icon and a label, the chosen one filled.
Rectangle {
    id: control
    // { mode, label, icon } per segment.
    property var segments: []
    property int current

    signal chosen(int mode)

    implicitHeight: 44
    radius: height / 2
    color: Theme.surface
    border.color: Theme.divider

    RowLayout {
        anchors.fill: parent
        anchors.margins: 3
        spacing: 3
        Repeater {
            model: control.segments
            delegate: AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool selected: segment.modelData.mode === control.current
                objectName: "viewSegment_" + segment.index
                Layout.fillWidth: true
                Layout.fillHeight: true
                Accessible.name: segment.modelData.label
                Accessible.role: Accessible.RadioButton
                Accessible.checked: segment.selected
                onClicked: control.chosen(segment.modelData.mode)
                background: Rectangle {
                    radius: height / 2
                    color: segment.selected ? AppTheme.navy : "transparent"
                    border.width: segment.visualFocus ? 2 : 0
                    border.color: AppTheme.orange
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 6
                        MaterialIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: segment.modelData.icon
                            size: 18
                            color: segment.selected ? AppTheme.onNavy : Theme.secondaryText
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: segment.modelData.label
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: segment.selected ? AppTheme.onNavy : Theme.text
                        }
                    }
                }
            }
        }
    }
}
