import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// Every stored attempt, newest first, under the score trend and the weakest chapters.
Page {
    id: page
    objectName: "testHistoryScreen"

    background: Rectangle { color: Theme.pageBackground }
    focus: true
    Keys.onEscapePressed: Navigation.back()

    header: PageTopBar {
        title: qsTr("My Test History")
        showBack: true
        onBackClicked: Navigation.back()
    }

    TestHistoryModel { id: history }

    LoadStatePane {
        anchors.fill: parent
        load: history.load
        onRetryClicked: history.runOpen()
    }

    EmptyStateNotice {
        objectName: "historyEmpty"
        visible: history.load.ready && !history.hasResults
        iconName: "history"
        title: qsTr("No attempts yet")
        text: qsTr("Take a mock test, previous paper, or chapter practice to see your history here.")
    }

    ListView {
        id: list
        objectName: "historyList"
        anchors.fill: parent
        visible: history.load.ready && history.hasResults
        model: history.results
        spacing: 10
        topMargin: 16
        bottomMargin: 24
        ScrollBar.vertical: ScrollBar {}

        // Holds the cards, which live in the page so that they can see its model; this
        // header component cannot.
        header: Item {
            id: top
            width: top.ListView.view.width
        }

        delegate: Item {
            id: entry
            required property int index
            required property string scoreText
            required property string title
            required property string detail
            required property string percentileText
            required property string averageTimeText

            width: entry.ListView.view.width
            height: row.implicitHeight
            TestResultRow {
                id: row
                objectName: "resultRow_" + entry.index
                width: Math.min(entry.width - 32, AppTheme.contentMaxWidth)
                height: entry.height
                x: (entry.width - width) / 2
                scoreText: entry.scoreText
                title: entry.title
                detail: entry.detail
                percentileText: entry.percentileText
                averageTimeText: entry.averageTimeText
            }
        }
    }

    ColumnLayout {
        id: cards
        parent: list.headerItem
        width: Math.min(list.width - 32, AppTheme.contentMaxWidth)
        x: (list.width - width) / 2
        spacing: list.spacing
        ScoreTrendCard {
            Layout.fillWidth: true
            trend: history.trend
        }
        WeakestChaptersCard {
            Layout.fillWidth: true
            visible: history.showsWeakChapters
            entries: history.weakChapters
        }
    }
    Binding {
        target: list.headerItem
        property: "height"
        value: cards.implicitHeight + list.spacing
    }
}
