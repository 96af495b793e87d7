import QtQuick
import Veltrasa

// The error log's questions that are due for review today, and one quiz over them; answering them
// sets when each comes back.
RevisionQuestionsPage {
    objectName: "dueReviewsScreen"
    kind: RevisionQuestionsModel.DueReviews
    title: qsTr("Due Today")
    emptyIcon: "event_available"
    emptyIconColor: AppTheme.green
    emptyText: qsTr("Nothing is due today. Well done!\nMistakes come back here on the day they are due for review.")
    cardAccent: AppTheme.red
    cardAccentOpacity: 0.3
    practiceText: qsTr("Review all")
    practiceIcon: "play_arrow"
    practiceColor: AppTheme.navy
    refreshesOnReturn: true
}
