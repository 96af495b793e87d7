import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One article in full: category, headline, date, then the whole text.
Page {
    id: page
    objectName: "newsDetailScreen"
    required property newsArticleView article

    background: Rectangle { color: Theme.pageBackground }

    header: PageTopBar {
        title: qsTr("Update")
        showBack: true
        onBackClicked: Navigation.back()
    }

    ScrollingColumn {
        anchors.fill: parent
        spacing: 12

        CategoryPill { text: page.article.category }
        Label {
            objectName: "articleTitle"
            Layout.fillWidth: true
            text: page.article.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 24
            font.weight: Font.Bold
            color: Theme.text
        }
        Label {
            objectName: "articleDate"
            Layout.fillWidth: true
            text: page.article.longDate
            textFormat: Text.PlainText
            font.pixelSize: AppTheme.captionSize
            color: Theme.secondaryText
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            implicitHeight: 1
            color: Theme.divider
        }
        Label {
            objectName: "articleContent"
            Layout.fillWidth: true
            text: page.article.content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            lineHeight: 1.4
            color: Theme.text
        }
    }
}
