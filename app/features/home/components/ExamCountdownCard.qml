import QtQuick
import QtQuick.Layouts
import Veltrasa

// The days left to JEE Main and JEE Advanced, side by side.
DashboardCard {
    id: card
    property string mainCountdown
    property string advancedCountdown

    CardHeading { Layout.fillWidth: true; iconName: "calendar_month"; tone: AppTheme.orange; title: qsTr("Exam Countdown") }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        CountdownPill {
            objectName: "mainExamPill"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            countdown: card.mainCountdown
            examName: qsTr("JEE Main 2027")
            tone: AppTheme.navy
        }
        CountdownPill {
            objectName: "advancedExamPill"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            countdown: card.advancedCountdown
            examName: qsTr("JEE Adv 2027")
            tone: AppTheme.red
        }
    }
}
