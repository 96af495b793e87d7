pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Every question's number in the exam hall's shapes and colours, the legend with how many
// questions are in each state, and a filter by state; a tap goes to the question.
BottomSheet {
    id: sheet
    objectName: "paletteSheet"

    required property QuizSessionModel session

    Label {
        text: qsTr("Question palette")
        font.pixelSize: 18
        font.weight: Font.Bold
        color: Theme.text
    }
    Flow {
        objectName: "paletteLegend"
        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 12
        Repeater {
            model: sheet.session.paletteLegend
            delegate: Row {
                id: legendEntry
                required property int questionState
                required property string label
                required property int count
                objectName: "paletteLegend" + legendEntry.questionState
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: legendEntry.label + ": " + legendEntry.count
                PaletteStateTile {
                    objectName: "paletteLegendTile" + legendEntry.questionState
                    width: 30
                    height: 30
                    questionState: legendEntry.questionState
                    label: String(legendEntry.count)
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: legendEntry.label
                    font.pixelSize: AppTheme.smallTextSize
                    color: Theme.text
                }
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        Layout.topMargin: 12
        spacing: 8
        ChoiceChip {
            objectName: "paletteFilterAll"
            label: qsTr("All")
            chosen: sheet.session.paletteFilter.state === QuizPaletteFilterModel.AllStates
            onClicked: sheet.session.paletteFilter.state = QuizPaletteFilterModel.AllStates
        }
        Repeater {
            model: sheet.session.paletteLegend
            delegate: ChoiceChip {
                id: filterChip
                required property int questionState
                // The chip's own `label` would shadow the role of that name.
                required property var model
                objectName: "paletteFilter" + filterChip.questionState
                label: filterChip.model.label
                chosen: sheet.session.paletteFilter.state === filterChip.questionState
                onClicked: sheet.session.paletteFilter.state = filterChip.questionState
            }
        }
    }
    Flow {
        Layout.fillWidth: true
        Layout.topMargin: 14
        spacing: 12
        Repeater {
            id: tiles
            model: sheet.session.paletteFilter
            delegate: AbstractButton {
                id: cell
                required property int questionIndex
                required property int number
                required property bool answered
                required property bool current
                required property int questionState
                required property string stateText
                objectName: "paletteTile" + cell.questionIndex
                width: 40
                height: 40
                Accessible.name: qsTr("Question %1").arg(cell.number) + ", " + cell.stateText
                onClicked: {
                    sheet.session.goTo(cell.questionIndex)
                    sheet.close()
                }
                background: PaletteStateTile {
                    questionState: cell.questionState
                    current: cell.current
                    label: String(cell.number)
                }
                contentItem: Item {}
            }
        }
    }
    Label {
        objectName: "paletteFilterEmpty"
        Layout.topMargin: 6
        visible: tiles.count === 0
        text: qsTr("No question is in this state.")
        font.pixelSize: AppTheme.bodyTextSize
        color: Theme.secondaryText
    }
}
