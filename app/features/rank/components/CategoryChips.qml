pragma ComponentBehavior: Bound
import QtQuick
import Veltrasa

// The reservation categories as a wrapping row of chips, exactly one chosen.
Flow {
    id: row
    property var categories: []
    property string chosen

    signal picked(string category)

    spacing: 8
    Repeater {
        model: row.categories
        delegate: ChoiceChip {
            id: chip
            required property string modelData
            objectName: "categoryChip_" + chip.modelData
            label: chip.modelData
            chosen: row.chosen === chip.modelData
            onClicked: row.picked(chip.modelData)
        }
    }
}
