pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Veltrasa

// One chapter's study notes, and its practice quiz from the floating button in every state.
Page {
    id: page
    objectName: "chapterNotesScreen"

    // The Chapter, as the study home's list hands it over.
    required property var chapter

    readonly property real columnWidth: Math.min(page.width - 32, AppTheme.contentMaxWidth)

    function isShown() {
        return page.StackView.status === StackView.Active || page.StackView.status === StackView.Activating
    }

    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: notes.chapterName
        showBack: true
        onBackClicked: Navigation.back()
    }

    ChapterNotesModel {
        id: notes
        chapter: page.chapter
        onQuizReady: (session) => {
            if (page.isShown())
                Navigation.push(Navigation.Quiz, { session: session })
            else
                session.close()
        }
        onMessage: (text) => {
            if (page.isShown())
                toast.show(text)
        }
    }
    Component.onCompleted: notes.runLoad()

    LoadStatePane {
        anchors.fill: parent
        load: notes.load
        onRetryClicked: notes.runLoad()
    }

    Label {
        objectName: "notesEmpty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, AppTheme.formMaxWidth)
        visible: notes.empty
        text: qsTr("Notes coming soon for this chapter.")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.secondaryText
        font.pixelSize: AppTheme.bodyTextSize
    }

    ListView {
        id: noteList
        objectName: "noteList"
        anchors.fill: parent
        visible: notes.load.ready && !notes.empty
        model: notes.notes
        clip: true
        spacing: 12
        topMargin: 16
        // Room under the last card for the floating button.
        bottomMargin: practiceButton.height + 32
        ScrollBar.vertical: ScrollBar {}
        delegate: NoteCard {
            id: card
            required property string noteId
            required title
            required keyPoints
            required content
            required availableOffline
            objectName: "noteCard_" + card.noteId
            width: page.columnWidth
            x: (noteList.width - card.width) / 2
            dotColor: notes.subjectColor
        }
    }

    // At the right edge of the reading column, so it stays beside the cards on a wide window.
    ExtendedFloatingButton {
        id: practiceButton
        objectName: "practiceChapterButton"
        x: Math.min(page.width - width - 16, (page.width + page.columnWidth) / 2 - width)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        enabled: !notes.busy
        text: qsTr("Practice this chapter")
        iconName: "quiz"
        onClicked: notes.runPractice()
    }

    TransientMessage { id: toast }
}
