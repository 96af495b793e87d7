pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The Home tab: the greeting, the exam countdowns, progress at a glance and a way into every
// study mode. It keeps nothing itself; its model reads the progress holder.
Page {
    id: page
    objectName: "homeDashboardScreen"

    property bool showMenu: false
    signal menuClicked()

    background: Rectangle { color: Theme.pageBackground }

    HomeDashboardModel { id: dashboard }
    Component.onCompleted: dashboard.runLoadChapters()
    // The countdowns are read again whenever the tab comes back into view.
    onVisibleChanged: if (visible) dashboard.refreshCountdowns()

    header: PageTopBar {
        title: qsTr("Veltrasa")
        showMenu: page.showMenu
        onMenuClicked: page.menuClicked()
        IconToolButton {
            objectName: "newsButton"
            iconName: "notifications"
            label: qsTr("Current affairs")
            showToolTip: true
            onClicked: Navigation.push(Navigation.NewsList)
        }
    }

    ScrollingColumn {
        id: body
        objectName: "dashboardBody"
        anchors.fill: parent
        maxWidth: 900
        spacing: 14

        HeroCard {
            Layout.fillWidth: true
            greeting: dashboard.greeting
        }
        ExamCountdownCard {
            Layout.fillWidth: true
            mainCountdown: dashboard.mainExamCountdown
            advancedCountdown: dashboard.advancedExamCountdown
        }
        SyllabusProgressCard {
            objectName: "syllabusCard"
            Layout.fillWidth: true
            coverageText: dashboard.coverageText
            fraction: dashboard.coverageFraction
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            StatTile {
                objectName: "streakTile"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                iconName: "local_fire_department"
                tone: AppTheme.orange
                value: dashboard.streakText
                label: qsTr("Day streak")
            }
            StatTile {
                objectName: "averageTile"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                iconName: "insights"
                tone: AppTheme.green
                value: dashboard.averageScoreText
                label: qsTr("Avg. mock score")
            }
            StatTile {
                objectName: "testsTakenTile"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                iconName: "checklist"
                tone: Theme.emphasis
                value: dashboard.testsTakenText
                label: qsTr("Tests taken")
            }
        }
        DueReviewsCard {
            objectName: "dueReviewsCard"
            Layout.fillWidth: true
            dueText: dashboard.dueReviewsText
            tone: dashboard.dueReviewCount > 0 ? AppTheme.red : AppTheme.green
            onClicked: Navigation.push(Navigation.DueReviews)
        }
        AdBannerWidget {}

        SectionHeader { Layout.fillWidth: true; Layout.topMargin: 6; title: qsTr("Featured study modes") }
        VisualShowcaseStrip { Layout.fillWidth: true }

        SectionHeader { Layout.fillWidth: true; Layout.topMargin: 6; title: qsTr("Quick start") }
        QuickRow { Layout.fillWidth: true }

        SectionHeader { Layout.fillWidth: true; Layout.topMargin: 6; title: qsTr("Prepare") }
        GridLayout {
            id: grid
            objectName: "featureGrid"
            Layout.fillWidth: true
            columns: width >= 640 ? 4 : 2
            columnSpacing: 12
            rowSpacing: 12

            Repeater {
                model: HomeShortcutsModel { id: features; group: HomeShortcutsModel.Features }
                delegate: Item {
                    id: entry
                    required property int index
                    required property string shortcutId
                    required property string title
                    required property string iconName
                    required property color accent
                    required property string badge
                    required property bool locked
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: card.implicitHeight

                    EntranceFadeSlide {
                        anchors.fill: parent
                        index: entry.index
                        FeatureCard {
                            id: card
                            objectName: "featureCard_" + entry.shortcutId
                            width: entry.width
                            title: entry.title
                            iconName: entry.iconName
                            color: entry.accent
                            badge: entry.badge
                            locked: entry.locked
                            onClicked: features.open(entry.index)
                        }
                    }
                }
            }
        }

        OutlinedIconButton {
            objectName: "openRankPredictorButton"
            Layout.fillWidth: true
            Layout.topMargin: 6
            iconName: "emoji_events"
            text: qsTr("Open Rank Predictor")
            onClicked: Navigation.push(Navigation.RankPredictor)
        }
    }
}
