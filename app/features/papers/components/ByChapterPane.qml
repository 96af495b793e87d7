pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Veltrasa

// The By Chapter view: the three subjects of the bank and the chapters of the chosen one, each
// starting a practice quiz.
Item {
    id: pane
    required property ChapterPracticeView view

    LoadStatePane {
        anchors.fill: parent
        load: pane.view.load
        onRetryClicked: pane.view.runLoad()
    }

    ScrollingColumn {
        objectName: "chapterList"
        anchors.fill: parent
        visible: pane.view.load.ready
        spacing: 10

        Flow {
            objectName: "paperSubjectChips"
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: pane.view.subjects
                delegate: SubjectChip {
                    id: chip
                    required property var modelData
                    objectName: "paperSubjectChip_" + chip.modelData.subjectId
                    subjectId: chip.modelData.subjectId
                    label: chip.modelData.label
                    selected: pane.view.subjectId === chip.subjectId
                    onClicked: pane.view.subjectId = chip.subjectId
                }
            }
        }
        Repeater {
            model: pane.view.chapters
            // A button's `icon` is its own, so the roles are held one level up.
            delegate: Item {
                id: entry
                required property string chapterId
                required property string name
                required property string detail
                required property color color
                required property string icon
                Layout.fillWidth: true
                implicitHeight: card.implicitHeight
                PaperListTile {
                    id: card
                    objectName: "paperChapterCard_" + entry.chapterId
                    width: parent.width
                    enabled: !pane.view.busy
                    title: entry.name
                    detail: entry.detail
                    tone: entry.color
                    leadingIcon: entry.icon
                    trailingIcon: "play_circle_outline"
                    onClicked: pane.view.runPracticeByChapter(entry.chapterId)
                }
            }
        }
    }
}
