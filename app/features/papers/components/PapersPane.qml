pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Veltrasa

// The Papers view: exam chips over the past papers, newest first. A tap asks for the paper's
// instructions sheet.
Item {
    id: pane
    required property PapersView view

    signal paperChosen(var instructions)

    LoadStatePane {
        anchors.fill: parent
        load: pane.view.load
        onRetryClicked: pane.view.runLoad()
    }

    ScrollingColumn {
        objectName: "paperList"
        anchors.fill: parent
        visible: pane.view.load.ready
        spacing: 10

        ExamChipRow {
            objectName: "paperExamChips"
            Layout.fillWidth: true
            model: pane.view.examChips
            selected: pane.view.examFilter
            onChosen: (exam) => pane.view.examFilter = exam
        }
        Repeater {
            model: pane.view.cards
            delegate: PaperListTile {
                id: card
                required property int index
                required property string paperId
                required property string yearBadge
                required title
                required detail
                objectName: "paperCard_" + card.paperId
                Layout.fillWidth: true
                leadingText: card.yearBadge
                onClicked: pane.paperChosen(pane.view.cards.instructions(card.index))
            }
        }
    }
}
