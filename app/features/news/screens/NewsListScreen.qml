pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// The shipped news, newest first; a card opens the whole article.
Page {
    id: page
    objectName: "newsListScreen"
    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: qsTr("Current Affairs & Updates")
        showBack: true
        onBackClicked: Navigation.back()
    }

    NewsListModel { id: news }
    Component.onCompleted: news.runLoad()

    LoadStatePane {
        anchors.fill: parent
        load: news.load
        onRetryClicked: news.runLoad()
    }

    ScrollingColumn {
        anchors.fill: parent
        visible: news.load.ready
        Repeater {
            model: news
            delegate: NewsCard {
                id: card
                required property string articleId
                required property newsArticleView article
                required category
                required shortDate
                required title
                required summary
                objectName: "newsCard_" + card.articleId
                Layout.fillWidth: true
                onClicked: Navigation.push(Navigation.NewsDetail, { article: card.article })
            }
        }
    }
}
