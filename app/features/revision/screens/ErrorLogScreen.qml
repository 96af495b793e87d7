import QtQuick
import Veltrasa

// The questions the learner answered wrongly in any quiz, until removed here, and a retry of them all.
RevisionQuestionsPage {
    objectName: "errorLogScreen"
    kind: RevisionQuestionsModel.ErrorLog
    title: qsTr("Error Log")
    emptyIcon: "auto_awesome"
    emptyIconColor: AppTheme.green
    emptyText: qsTr("Your error log is empty. Nice!\nQuestions you answer wrong will be collected here.")
    cardAccent: AppTheme.red
    cardAccentOpacity: 0.3
    practiceText: qsTr("Retry all")
    practiceIcon: "replay"
    practiceColor: AppTheme.orange
    showsDueReviewsLink: true
}
