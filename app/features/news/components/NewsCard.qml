import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// One article on the news list: its category and date, the headline, the summary in two lines.
AbstractButton {
    id: card
    property string category
    property string shortDate
    property string title
    property string summary

    padding: 16
    hoverEnabled: true
    Accessible.name: card.title

    background: Rectangle {
        radius: AppTheme.cardRadius
        color: Theme.surface
        border.color: card.hovered || card.visualFocus ? Theme.emphasis : Theme.divider
    }
    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            CategoryPill { text: card.category }
            Item { Layout.fillWidth: true }
            Label {
                objectName: "newsDate"
                text: card.shortDate
                textFormat: Text.PlainText
                font.pixelSize: AppTheme.captionSize
                color: Theme.secondaryText
            }
        }
        Label {
            objectName: "newsTitle"
            Layout.fillWidth: true
            text: card.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: AppTheme.cardTitleSize
            font.weight: Font.Bold
            color: Theme.text
        }
        Label {
            objectName: "newsSummary"
            Layout.fillWidth: true
            text: card.summary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: AppTheme.bodyTextSize
            lineHeight: 1.2
            color: Theme.secondaryText
        }
    }
}
