import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Veltrasa

// The quiz's bar: title, back, bookmark, countdown, and the progress through the questions.
ColumnLayout {
    id: topBar

    required property QuizSessionModel session

    spacing: 0

    PageTopBar {
        Layout.fillWidth: true
        title: topBar.session.title
        showBack: true
        onBackClicked: topBar.session.requestLeave()

        IconToolButton {
            objectName: "quizBookmarkButton"
            iconName: topBar.session.currentBookmarked ? "bookmark" : "bookmark_border"
            label: topBar.session.currentBookmarked ? qsTr("Remove bookmark") : qsTr("Bookmark question")
            showToolTip: true
            Material.foreground: topBar.session.currentBookmarked ? AppTheme.orange : Theme.topBarText
            onClicked: topBar.session.toggleBookmark()
        }
        TimerPill {
            session: topBar.session
        }
    }
    ProgressBar {
        objectName: "quizProgress"
        Layout.fillWidth: true
        Layout.preferredHeight: 3
        from: 0
        to: 1
        value: (topBar.session.currentIndex + 1) / topBar.session.questionCount
        Material.accent: AppTheme.orange
    }
}
