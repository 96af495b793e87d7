pragma ComponentBehavior: Bound
import QtQuick
import Veltrasa

// A row of subject chips, one per row of `model` (roles subjectId and name), the chip of
// `selectedSubjectId` filled. It scrolls sideways when it does not fit; items declared inside it
// follow the chips.
Flickable {
    id: strip
    required property var model
    property string selectedSubjectId
    default property alias trailing: trailingRow.data

    signal chosen(string subjectId)

    implicitHeight: 40
    contentWidth: chips.width
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chips
        height: strip.height
        spacing: 8

        Repeater {
            model: strip.model
            delegate: SubjectChip {
                id: chip
                required subjectId
                required property string name
                objectName: "subjectChip_" + chip.subjectId
                y: (strip.height - chip.height) / 2
                label: chip.name
                selected: chip.subjectId === strip.selectedSubjectId
                onClicked: strip.chosen(chip.subjectId)
            }
        }
        Row {
            id: trailingRow
            y: (strip.height - trailingRow.height) / 2
            spacing: 8
        }
    }
}
