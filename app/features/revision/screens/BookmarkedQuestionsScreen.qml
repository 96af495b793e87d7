import QtQuick
import Veltrasa

// The questions the learner bookmarked, each with its answer, and one quiz over them all.
RevisionQuestionsPage {
    objectName: "bookmarkedQuestionsScreen"
    kind: RevisionQuestionsModel.Bookmarks
    title: qsTr("Bookmarked Questions")
    emptyIcon: "bookmark"
    emptyIconColor: AppTheme.orange
    emptyText: qsTr("No bookmarked questions yet.\nTap the bookmark icon while practicing a test.")
    cardAccent: AppTheme.orange
    cardAccentOpacity: 0.35
    practiceText: qsTr("Practice all")
    practiceIcon: "play_arrow"
    practiceColor: AppTheme.navy
}
