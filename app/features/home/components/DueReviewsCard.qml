import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Veltrasa

// How many mistakes from the error log are due for review today; a tap opens them.
AbstractButton {
    id: card
    property string dueText
    property color tone: AppTheme.red

    padding: 14
    Accessible.name: card.dueText

    background: Rectangle {
        radius: AppTheme.cardRadius
        color: Theme.surface
        border.width: 1
        border.color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, 0.35)
    }
    contentItem: RowLayout {
        spacing: 12
        MaterialIcon { name: "event_available"; size: 22; color: card.tone }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "dueReviewsText"
                Layout.fillWidth: true
                text: card.dueText
                elide: Text.ElideRight
                color: Theme.text
                font.pixelSize: AppTheme.cardTitleSize
                font.weight: Font.Bold
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Spaced review of your error log")
                elide: Text.ElideRight
                color: Theme.secondaryText
                font.pixelSize: AppTheme.smallTextSize
            }
        }
        MaterialIcon { name: "chevron_right"; size: 22; color: Theme.secondaryText }
    }
}
