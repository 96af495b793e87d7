pragma ComponentBehavior: Bound
import QtQuick
import Veltrasa

// A row of exam chips of which exactly one is chosen; it scrolls sideways when it is too long.
ListView {
    id: row
    property string selected

    signal chosen(string exam)

    implicitHeight: 40
    orientation: ListView.Horizontal
    spacing: 8
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    delegate: ChoiceChip {
        id: chip
        required property string modelData
        objectName: "examChip_" + chip.modelData
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        label: chip.modelData
        chosen: chip.modelData === row.selected
        onClicked: row.chosen(chip.modelData)
    }
}
