pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Veltrasa

// A column of test cards over a TestListModel, centred and no wider than the reading column.
ListView {
    id: list

    signal startRequested(int row)

    topMargin: 16
    bottomMargin: 24
    spacing: 12
    clip: true
    ScrollBar.vertical: ScrollBar {}

    delegate: Item {
        id: entry
        required property int index
        required property string testId
        required property string title
        required property string examType
        required property string badge
        required property bool attempted
        required property string duration
        required property string questionCount
        required property string actionLabel
        width: list.width
        height: card.implicitHeight

        TestCard {
            id: card
            objectName: "testCard_" + entry.testId
            width: Math.min(list.width - 32, AppTheme.contentMaxWidth)
            x: (list.width - width) / 2
            testId: entry.testId
            title: entry.title
            examType: entry.examType
            badge: entry.badge
            attempted: entry.attempted
            duration: entry.duration
            questionCount: entry.questionCount
            actionLabel: entry.actionLabel
            onStartClicked: list.startRequested(entry.index)
        }
    }
}
