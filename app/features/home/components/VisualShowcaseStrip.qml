pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Veltrasa

// A horizontal strip of picture cards, each opening its study mode.
ListView {
    id: strip
    objectName: "showcaseStrip"
    implicitHeight: 164
    orientation: ListView.Horizontal
    spacing: 12
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: HomeShortcutsModel { id: showcase; group: HomeShortcutsModel.Showcase }
    ScrollBar.horizontal: ScrollBar { policy: strip.contentWidth > strip.width ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

    delegate: AbstractButton {
        id: card
        required property int index
        required property string shortcutId
        required property string title
        required property string subtitle
        required property url picture
        objectName: "showcaseCard_" + card.shortcutId
        width: 215
        height: strip.height
        Accessible.name: card.title
        onClicked: showcase.open(card.index)
        scale: pressed ? 0.97 : 1
        Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }

        background: Rectangle {
            radius: AppTheme.cardRadius
            color: card.hovered ? Theme.hoveredSurface : Theme.surface
        }
        contentItem: Item {
            Rectangle {
                // Inset: Qt Quick clips to rectangles, so the card's round corners stay clear of the picture.
                x: 6
                y: 6
                width: card.width - 12
                height: card.height - texts.height - 6
                radius: 10
                color: Theme.chipBackground
                clip: true
                Image {
                    objectName: "showcasePicture"
                    anchors.fill: parent
                    source: card.picture
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    sourceSize.width: 430
                }
            }
            Column {
                id: texts
                anchors.bottom: parent.bottom
                width: card.width
                topPadding: 8
                bottomPadding: 10
                leftPadding: 12
                rightPadding: 12
                spacing: 2
                Text {
                    width: parent.width - 24
                    text: card.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.text
                    font.pixelSize: AppTheme.bodyTextSize
                    font.weight: Font.Bold
                }
                Text {
                    width: parent.width - 24
                    text: card.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.secondaryText
                    font.pixelSize: AppTheme.smallTextSize
                }
            }
        }
    }
}
