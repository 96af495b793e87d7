pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Veltrasa

// A revision page over one of the learner's question sets: its cards, its empty notice, and one
// floating button that turns the whole list into a quiz. The pages set what differs.
Page {
    id: page

    // The page's `title` goes to its top bar.
    property int kind: RevisionQuestionsModel.Bookmarks
    property string emptyIcon
    property color emptyIconColor
    property string emptyText
    property color cardAccent
    property real cardAccentOpacity
    property string practiceText
    property string practiceIcon
    property color practiceColor
    // A way from the page to the logged questions due today.
    property bool showsDueReviewsLink: false
    // Read again when the page comes back into view, so questions answered meanwhile drop out.
    property bool refreshesOnReturn: false
    // Cards of the error log's questions take them out of the log; bookmark cards toggle the mark.
    readonly property bool removesFromErrorLog: page.kind !== RevisionQuestionsModel.Bookmarks

    readonly property real columnWidth: Math.min(page.width - 32, AppTheme.contentMaxWidth)

    background: Rectangle { color: Theme.pageBackground }
    focus: true
    Keys.onEscapePressed: Navigation.back()

    header: PageTopBar {
        title: page.title
        showBack: true
        onBackClicked: Navigation.back()
        IconToolButton {
            objectName: "dueReviewsButton"
            visible: page.showsDueReviewsLink
            iconName: "event_available"
            label: qsTr("Due today")
            showToolTip: true
            onClicked: Navigation.push(Navigation.DueReviews)
        }
    }

    RevisionQuestionsModel {
        id: revision
        kind: page.kind
        onQuizReady: (session) => Navigation.push(Navigation.Quiz, { session: session })
    }
    Component.onCompleted: revision.runRefresh()
    StackView.onActivated: if (page.refreshesOnReturn && revision.load.ready) revision.runRefresh()

    LoadStatePane {
        anchors.fill: parent
        load: revision.load
        onRetryClicked: revision.runRefresh()
    }

    EmptyStateNotice {
        objectName: "revisionEmpty"
        visible: revision.empty
        iconName: page.emptyIcon
        iconColor: page.emptyIconColor
        text: page.emptyText
    }

    // Bound once: a removal takes its row out in place, so the list keeps its place.
    ListView {
        id: list
        objectName: "revisionList"
        anchors.fill: parent
        visible: revision.load.ready && !revision.empty
        model: revision.questions
        clip: true
        spacing: 12
        topMargin: 16
        // Room under the last card for the floating button.
        bottomMargin: practiceButton.height + 32
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: entry
            required property string questionId
            required property string subjectId
            required property string header
            required property string text
            required property var options
            required property string explanation
            required property bool bookmarked

            width: ListView.view.width
            height: card.implicitHeight

            RevisionQuestionCard {
                id: card
                objectName: "revisionCard_" + entry.questionId
                width: page.columnWidth
                x: (entry.width - width) / 2
                subjectId: entry.subjectId
                header: entry.header
                questionText: entry.text
                options: entry.options
                explanation: entry.explanation
                accent: page.cardAccent
                accentOpacity: page.cardAccentOpacity
                actionEnabled: !revision.busy
                actionIcon: page.removesFromErrorLog ? "delete_outline"
                          : entry.bookmarked ? "bookmark" : "bookmark_border"
                actionLabel: page.removesFromErrorLog ? qsTr("Remove from error log")
                           : entry.bookmarked ? qsTr("Remove bookmark") : qsTr("Bookmark")
                actionColor: page.removesFromErrorLog ? AppTheme.red
                           : entry.bookmarked ? AppTheme.orange : Theme.secondaryText
                onActionClicked: {
                    if (page.removesFromErrorLog)
                        revision.runRemove(entry.questionId)
                    else
                        revision.runToggleBookmark(entry.questionId)
                }
            }
        }
    }

    // At the right edge of the reading column, so it stays beside the cards on a wide window.
    ExtendedFloatingButton {
        id: practiceButton
        objectName: "practiceAllButton"
        visible: revision.load.ready
        enabled: revision.canPractise
        x: Math.min(page.width - width - 16, (page.width + page.columnWidth) / 2 - width)
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        text: page.practiceText
        iconName: page.practiceIcon
        accent: page.practiceColor
        onClicked: revision.runPracticeAll()
    }
}
