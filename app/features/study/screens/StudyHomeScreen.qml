pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Study material: one subject's chapters at a time, each marked revised or not, each opening
// its notes.
Page {
    id: page
    objectName: "studyHomeScreen"

    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: qsTr("Study Material")
        showBack: true
        onBackClicked: Navigation.back()
    }

    StudyHomeModel { id: study }
    Component.onCompleted: study.runLoad()

    LoadStatePane {
        anchors.fill: parent
        load: study.load
        onRetryClicked: study.runLoad()
    }

    ColumnLayout {
        anchors.fill: parent
        visible: study.load.ready
        spacing: 0

        SubjectChipRow {
            objectName: "subjectChips"
            Layout.fillWidth: true
            Layout.maximumWidth: AppTheme.contentMaxWidth
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 16
            Layout.bottomMargin: 0
            model: study.subjects
            selectedSubjectId: study.selectedSubjectId
            onChosen: (subjectId) => study.selectedSubjectId = subjectId
        }

        ListView {
            id: chapterList
            objectName: "chapterList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 10
            topMargin: 16
            bottomMargin: 16
            model: study.chapters
            ScrollBar.vertical: ScrollBar {}
            delegate: ChapterTile {
                id: tile
                required property var chapter
                required chapterId
                required name
                required detail
                required subjectColor
                required iconName
                required revised
                objectName: "chapterTile_" + tile.chapterId
                width: Math.min(chapterList.width - 32, AppTheme.contentMaxWidth)
                x: (chapterList.width - tile.width) / 2
                onClicked: Navigation.push(Navigation.ChapterNotes, { chapter: tile.chapter })
                onRevisedToggled: UserProgressProvider.runSetChapterRevised(tile.chapterId, !tile.revised)
            }
        }
    }
}
